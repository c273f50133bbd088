list(APPEND CORE_SOURCES document/mydocument.cpp)
list(APPEND GUI_SOURCES document/document_commands.cpp)
