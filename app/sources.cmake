list(APPEND GUI_SOURCES app/app.cpp app/frame.cpp app/view_controls.cpp
     app/utility_commands.cpp app/resources.cpp app/user_choices.cpp)
