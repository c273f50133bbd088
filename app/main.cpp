// The program's entry point.
#include "app/dataview.h"

wxIMPLEMENT_APP(MyApp);
