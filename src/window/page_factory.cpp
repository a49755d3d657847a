/*
 * Maps a chip's name to the page that shows it: a fixed table pairs each name with a function that
 * builds that page over its own driver type, and MakePage walks the table and uses the first row
 * whose name matches.
 */
#include "window/page_factory.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "window/lc72131_page.h"
#include "window/lm7001_page.h"

namespace {

struct PageRow {
    std::string_view chip;
    ChipPage* (*make)(QObject* parent, Ui::MainForm& form, ChipDriver& driver, PortLink link);
};

template <typename Page, typename Driver>
ChipPage* Make(QObject* parent, Ui::MainForm& form, ChipDriver& driver, PortLink link) {
    // The cast to the page's driver type is unchecked, so the caller must pass the driver of the
    // chip named.
    return new Page(parent, form, static_cast<Driver&>(driver), std::move(link));
}

constexpr std::array<PageRow, 2> PageRows = {{
    {.chip = "lc72131", .make = &Make<Lc72131Page, lc72131::Driver>},
    {.chip = "lm7001", .make = &Make<Lm7001Page, lm7001::Driver>},
}};

}  // namespace

ChipPage* MakePage(std::string_view name, QObject* parent, Ui::MainForm& form, ChipDriver& driver, PortLink link) {
    for (const PageRow& row : PageRows) {
        if (row.chip == name) {
            return row.make(parent, form, driver, std::move(link));
        }
    }
    // A name missing from the table throws std::logic_error rather than giving a null page.
    throw std::logic_error("the window has no page for the chip " + std::string(name));
}
