list(APPEND GUI_SOURCES report/report_commands.cpp)
