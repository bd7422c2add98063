# Debian packages, by what they are needed for. Sourced by run.sh and test.sh.
# shellcheck disable=SC2034
build_packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libbenchmark-dev)
# Calibri's and MS Sans Serif's stand-ins, and Qt's own Russian texts.
run_packages=(fonts-crosextra-carlito fonts-liberation2 qt6-translations-l10n)
# A generated Russian locale, so the tests can prove the core ignores the C locale.
test_packages=(locales)
