# 64-bit ARM, Debian's arm64 (Raspberry Pi OS 64-bit: Pi 3, 4, 5 and Zero 2).
set(LPTSYNTH_TRIPLET aarch64-linux-gnu)
set(LPTSYNTH_PROCESSOR aarch64)
set(LPTSYNTH_QEMU qemu-aarch64-static)
set(LPTSYNTH_DEB_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
