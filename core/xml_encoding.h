// Encodings the XML parser (expat) does not know itself, read through the toolkit's
// converter of that name (wxCSConv), as the toolkit's own loader reads them: a name
// the converter does not know either reads as ISO-8859-1.
//
// The toolkit's loader gives expat a table of single bytes only, so every byte of a
// multi-byte character (Shift_JIS, EUC-JP) became a wrong character of its own. Here a
// byte that the converter takes only with bytes after it starts a sequence of up to
// four bytes, which the converter decodes whole. A byte or sequence that the encoding
// does not define makes the document malformed, as bad UTF-8 does.
#pragma once

#include <expat.h>

// An XML_UnknownEncodingHandler: fills `info` for the encoding `name`.
int XMLCALL FillUnknownEncoding(void* handlerData, const XML_Char* name, XML_Encoding* info);
