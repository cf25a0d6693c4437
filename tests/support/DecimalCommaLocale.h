#pragma once

namespace Quarnel::Test {

// While it lives, the C library reads and writes numbers with a decimal comma, as it does in some hosts.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
};

} // namespace Quarnel::Test
