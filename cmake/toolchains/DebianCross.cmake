# Shared by the toolchain files of Debian's cross compilers (crossbuild-essential-*): QV_TRIPLET names the
# compiler and the multiarch folders, QV_QEMU the user-mode emulator that runs the built tests here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${QV_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QV_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${QV_TRIPLET})

# Headers are shared between architectures in /usr/include; libraries and CMake packages are the
# multiarch ones of the target, never the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${QV_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${QV_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Tests (and gtest's discovery) run through qemu-user; the target's loader and libc are under /usr/TRIPLET.
set(CMAKE_CROSSCOMPILING_EMULATOR ${QV_QEMU} -L /usr/${QV_TRIPLET})
