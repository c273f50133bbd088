list(APPEND GUI_SOURCES editing/asset_commands.cpp editing/image_area.cpp)
