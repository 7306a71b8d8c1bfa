// The button's layout reader on any text. A text it refuses gives a message and leaves the
// loading state; an element it reads writes back to an element that reads to the same
// properties, name, geometry and tool-tip, and writing that one gives the same text again.
#include "Hemibtn/hemisphere_button.h"
#include "Hemibtn/hemisphere_layout.h"
#include "tests/fuzz/fuzz_check.h"
#include "toolkit/forms/layout_loading.h"

#include <QApplication>
#include <QMetaProperty>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

// Equal values; a NaN equals a NaN, as a layout holds it.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double &&
        std::isnan(a.toDouble()) && std::isnan(b.toDouble()))
        return true;
    return a == b;
}

void requireSameButton(const THemisphereButton &a, const THemisphereButton &b,
                       const QString &written)
{
    FUZZ_REQUIRE(a.objectName() == b.objectName(), text(written));
    FUZZ_REQUIRE(a.geometry() == b.geometry(), text(written));
    FUZZ_REQUIRE(a.toolTip() == b.toolTip(), text(written));
    const QMetaObject *meta = &THemisphereButton::staticMetaObject;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // An invalid glyph keeps its pixels, but they are not written: nothing shows them.
        if (!a.GlyphValid() && property.name() == std::string_view("ImageGlyph"))
            continue;
        FUZZ_REQUIRE(sameValue(property.read(&a), property.read(&b)),
                     std::string(property.name()) + " differs after\n" + text(written));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_button_layout";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    THemisphereButton button;
    QString error;
    const bool read = readButtonXml(xml, button, &error);
    FUZZ_REQUIRE(!LayoutLoading::active(), "still loading after reading");
    FUZZ_REQUIRE(button.RenderCount() == 0, "rendered while reading");
    if (!read) {
        FUZZ_REQUIRE(!error.isEmpty(), "refused without a message");
        return 0;
    }
    FUZZ_REQUIRE(error.isEmpty(), text(error));

    const QString written = writeButtonXml(button);
    THemisphereButton again;
    FUZZ_REQUIRE(readButtonXml(written, again, &error),
                 text(error) + " reading back\n" + text(written));
    requireSameButton(button, again, written);
    FUZZ_REQUIRE(writeButtonXml(again) == written, "written twice, two texts\n" + text(written));
    return 0;
}
