// The program's entry point.
#include "gui/app/app.h"

wxIMPLEMENT_APP(MyApp);
