// The program's own name and version.
#include "core/document/document_header.h"

const char kProductName[] = "Chattelbook";
const char kProductVersion[] = CHATTELBOOK_VERSION;  // set by CMake from project()
