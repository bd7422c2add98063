# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The protections Debian's own packages get from dpkg-buildflags (hardening=+all), for the
# optimised builds that become the package: stack protector, fortified libc calls, control-flow
# protection, read-only relocations bound at start-up, and a position-independent executable.
# Every target links project_warnings, so it carries these too.
#
# Sanitizer and fuzzing builds go without: _FORTIFY_SOURCE replaces the very libc calls that
# AddressSanitizer intercepts, and those builds are for finding faults, not for shipping.
option(VYCH_HARDENING "Harden optimised builds as Debian's packages are" ON)

add_library(project_hardening INTERFACE)
# Position-independent code for every target, and -pie when linking executables.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set_target_properties(project_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    message(STATUS "Hardening off: this build carries sanitizers")
elseif(NOT VYCH_HARDENING)
    message(STATUS "Hardening off (VYCH_HARDENING)")
else()
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    # Control-flow protection exists in this form on x86 only; arm64 has its own.
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
        set(control_flow -fcf-protection)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
        set(control_flow -mbranch-protection=standard)
    else()
        set(control_flow)
    endif()
    # _FORTIFY_SOURCE needs an optimised build; glibc warns (and -Werror fails) without one.
    # Stack clash protection is not in Debian 12's set yet, but in the next release's.
    target_compile_options(project_hardening INTERFACE
        "$<${optimised}:-fstack-protector-strong;-fstack-clash-protection;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;${control_flow};-Wformat;-Werror=format-security>")
    target_link_options(project_hardening INTERFACE
        "$<${optimised}:LINKER:-z,relro;LINKER:-z,now>")
endif()

target_link_libraries(project_warnings INTERFACE project_hardening)
