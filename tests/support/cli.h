// The built command-line companion; empty where it is not built.
#pragma once

#ifdef CHATTELBOOK_CLI
inline constexpr char kCli[] = CHATTELBOOK_CLI;
#else
inline constexpr char kCli[] = "";
#endif
