# armeabi-v7a: Debian's ARMv7 hard-float cross compiler (crossbuild-essential-armhf).
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(QV_TRIPLET arm-linux-gnueabihf)
set(QV_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
