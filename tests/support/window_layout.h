// What a look at a shown window would find wrong with its layout, for the screenshot
// tests: a shown control that reaches outside its parent's client area, or one that
// overlaps a shown sibling. GUI thread only.
#pragma once

#include <string>
#include <vector>

class wxWindow;

// One line per fault, naming the controls by class, id and label; empty when none.
std::vector<std::string> LayoutFaults(wxWindow* window);
