# SPDX-FileCopyrightText: 2026 Vychisleniya developers
# SPDX-License-Identifier: MIT
#
# The same sources give the same bytes, whatever folder they are built in and whenever.
# Paths in debug information and in __FILE__ are written relative to the source and build
# folders: the build id (a hash over the whole linked file, debug information included) then no
# longer depends on where the build ran, and neither does the stripped program in the package.
# The build folder may lie inside the source folder: its map comes last, as the compiler tries the
# last one given first.
target_compile_options(project_warnings INTERFACE
    "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
