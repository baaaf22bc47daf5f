// The Wine environment of the tests. WINE_PREFIX_DIR is made once per test run by the
// prefix fixture (make-prefix.sh).
#include "wine_env.h"

#include <cstdlib>

void wine_use_prefix()
{
    setenv("WINEPREFIX", WINE_PREFIX_DIR, 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
}

void wine_stop()
{
    const std::string command =
        "'" WINESERVER_PATH "' -k >/dev/null 2>&1; '" WINESERVER_PATH "' -w >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;  // no server was running
}

std::string windows_path(const std::filesystem::path& path)
{
    return "Z:" + std::filesystem::absolute(path).string();
}
