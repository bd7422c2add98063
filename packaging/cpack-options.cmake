# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# Read by cpack: the package is made only from an optimised build, which CPACK_STRIP_FILES strips.
if(NOT CPACK_VYCH_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    message(FATAL_ERROR "The package needs a Release or RelWithDebInfo build, "
        "not \"${CPACK_VYCH_BUILD_TYPE}\": configure with cmake --preset default")
endif()
include(${CPACK_VYCH_SOURCE_DIR}/packaging/source-date-epoch.cmake)
