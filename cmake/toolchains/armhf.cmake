# 32-bit ARM with hardware floating point, Debian's armhf (Raspberry Pi OS 32-bit: Pi 2 and later).
set(LPTSYNTH_TRIPLET arm-linux-gnueabihf)
set(LPTSYNTH_PROCESSOR arm)
set(LPTSYNTH_QEMU qemu-arm-static)
set(LPTSYNTH_DEB_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
