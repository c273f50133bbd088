list(APPEND CORE_SOURCES document/mydocument.cpp document/cbk_format.cpp
     document/text_encoding.cpp document/safe_save.cpp)
list(APPEND GUI_SOURCES document/document_commands.cpp)
