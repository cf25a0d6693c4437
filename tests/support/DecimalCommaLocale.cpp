/*
 * Switches the process's numeric locale and restores "C" afterwards; LOCPATH must be set before
 * setlocale, which searches that folder for de_DE.
 */
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace Quarnel::Test {

DecimalCommaLocale::DecimalCommaLocale() {
    setenv("LOCPATH", VORLANE_TEST_LOCALES, 1);
    std::setlocale(LC_NUMERIC, "de_DE");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

DecimalCommaLocale::~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}

} // namespace Quarnel::Test
