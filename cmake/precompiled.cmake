# Precompiled headers: the wx headers (and gtest's in the test programs) cost most of
# every translation unit's compile time. One header is built per flag set and reused
# by every target that shares those flags. The sources still include what they use;
# a build without the precompiled header (-DQUIRVEL_PCH=OFF, the default under a
# compiler launcher such as ccache, which cannot cache precompiled headers) shows a
# missing include.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(quirvel_pch_default OFF)
else()
  set(quirvel_pch_default ON)
endif()
option(QUIRVEL_PCH "Build with precompiled headers" ${quirvel_pch_default})
if(QUIRVEL_PCH)
  # A precompiled header that the compiler refuses is silently replaced by the text:
  # say so rather than lose the time unnoticed.
  add_compile_options(-Winvalid-pch)
endif()

set(QUIRVEL_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <set> <string> <vector>
  <wx/arrstr.h> <wx/button.h> <wx/checkbox.h> <wx/choice.h> <wx/dialog.h> <wx/filefn.h>
  <wx/filename.h> <wx/grid.h> <wx/intl.h> <wx/log.h> <wx/msgdlg.h> <wx/sizer.h>
  <wx/stattext.h> <wx/string.h> <wx/textctrl.h> <wx/utils.h>)

# quirvel_precompile(<owner> [REUSE <target>...]): builds the header set (plus any
# HEADERS given) for <owner> and lets each REUSE target compile against it.
function(quirvel_precompile owner)
  if(NOT QUIRVEL_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;REUSE")
  target_precompile_headers(${owner} PRIVATE ${QUIRVEL_PCH_HEADERS} ${arg_HEADERS})
  foreach(target ${arg_REUSE})
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()
