# Cross-building on Debian with its multiarch packages: the target's libraries live beside the host's,
# under /usr/lib/<triplet> (scripts/deps.sh cross ARCH installs them), so the "sysroot" is / itself.
# Included by the per-architecture files, which set LPTSYNTH_TRIPLET, LPTSYNTH_PROCESSOR, LPTSYNTH_QEMU
# and LPTSYNTH_DEB_ARCH (the package's architecture).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LPTSYNTH_PROCESSOR})
set(CMAKE_C_COMPILER ${LPTSYNTH_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LPTSYNTH_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${LPTSYNTH_TRIPLET})

# Programs (moc, uic, rcc, lrelease, gzip) are the host's; libraries, headers and CMake packages the
# target's, found under its triplet.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools run on the host: Debian's amd64 Qt supplies them.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE LPTSYNTH_BUILD_TRIPLET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${LPTSYNTH_BUILD_TRIPLET}/cmake CACHE PATH "")

# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${LPTSYNTH_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# The build runs a few of its own programs (the icons, the manual pages), and the tests run, under
# qemu's user-mode emulation. The target's loader, C library, Qt and sanitizer runtime are installed
# multiarch, where its loader looks, so qemu needs no prefix (-L): one given would mix the cross
# toolchain's loader with the multiarch C library.
find_program(LPTSYNTH_QEMU_PROGRAM ${LPTSYNTH_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LPTSYNTH_QEMU_PROGRAM})
