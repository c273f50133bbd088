// The program's entry point.
#include "gui/app/dataview.h"

wxIMPLEMENT_APP(MyApp);
