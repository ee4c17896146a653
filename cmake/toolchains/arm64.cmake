# arm64-v8a: Debian's aarch64 cross compiler (crossbuild-essential-arm64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(QV_TRIPLET aarch64-linux-gnu)
set(QV_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
