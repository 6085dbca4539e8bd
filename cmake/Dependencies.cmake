# Every library comes from Debian (scripts/install-deps). Imported targets are created once
# here so that module CMakeLists only name them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(simdjson REQUIRED)
find_package(fmt REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)

pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(XML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(STROPHE REQUIRED IMPORTED_TARGET libstrophe)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(AMRNB REQUIRED IMPORTED_TARGET opencore-amrnb)
pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# The desktop test reads the window's pixels from the X server itself.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)
add_library(tabrin_gif INTERFACE)
target_include_directories(tabrin_gif SYSTEM INTERFACE ${GIF_INCLUDE_DIR})
target_link_libraries(tabrin_gif INTERFACE ${GIF_LIBRARY})

find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(tabrin_httplib INTERFACE)
target_include_directories(tabrin_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(tabrin_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
# Debian ships cpp-httplib split: the header declares, libcpp-httplib.so defines.
find_library(HTTPLIB_LIBRARY NAMES cpp-httplib REQUIRED)
target_link_libraries(tabrin_httplib INTERFACE ${HTTPLIB_LIBRARY} OpenSSL::SSL OpenSSL::Crypto
                      Threads::Threads)

# Unicode data (Debian's unicode-data): the Unihan readings the pinyin tables are made from, and
# the emoji list the emoji tests walk.
find_file(UNIHAN_READINGS Unihan_Readings.txt.bz2 PATHS /usr/share/unicode NO_DEFAULT_PATH REQUIRED)
find_file(UNICODE_EMOJI_TEST emoji-test.txt PATHS /usr/share/unicode/emoji NO_DEFAULT_PATH REQUIRED)
find_program(BZCAT_PROGRAM bzcat REQUIRED)
