#include "Hemibtn/hemisphere_layout.h"

#include "Hemibtn/hemisphere_button.h"
#include "toolkit/forms/layout_loading.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QRect>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

class PropertyWriter
{
public:
    explicit PropertyWriter(QXmlStreamWriter &xml) : m_xml(xml) {}

    void value(const QString &name, const QString &kind, const QString &text, bool notr = false)
    {
        m_xml.writeStartElement(u"property"_s);
        m_xml.writeAttribute(u"name"_s, name);
        m_xml.writeAttribute(u"stdset"_s, u"0"_s);
        m_xml.writeStartElement(kind);
        if (notr)
            m_xml.writeAttribute(u"notr"_s, u"true"_s);
        m_xml.writeCharacters(text);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }
    void boolean(const QString &name, bool v)
    {
        value(name, u"bool"_s, v ? u"true"_s : u"false"_s);
    }
    void number(const QString &name, qint64 v) { value(name, u"number"_s, QString::number(v)); }
    void real(const QString &name, double v)
    {
        value(name, u"double"_s, QString::number(v, 'g', 17));
    }
    // A stored image (a BMP file in base64), in the given pixel format when one is given.
    void image(const QString &name, const QString &stored, std::optional<TPixelFormat> format)
    {
        QString text = stored;
        if (format) {
            TBitmap bitmap;
            bitmap.LoadFromStream(QByteArray::fromBase64(stored.toLatin1()));
            if (bitmap.PixelFormat() != *format) {
                bitmap.SetPixelFormat(*format);
                text = QString::fromLatin1(bitmap.SaveToStream().toBase64());
            }
        }
        value(name, u"string"_s, text, true);
    }

private:
    QXmlStreamWriter &m_xml;
};

QVariant readValue(QXmlStreamReader &xml, QString *error)
{
    const QString kind = xml.name().toString();
    const QString text = xml.readElementText();
    bool ok = true;
    QVariant result;
    if (kind == u"bool") {
        ok = text == u"true" || text == u"false";
        result = text == u"true";
    } else if (kind == u"number") {
        result = text.toInt(&ok);
    } else if (kind == u"double") {
        result = text.toDouble(&ok);
    } else if (kind == u"string") {
        result = text;
    } else if (kind == u"enum") {
        // The key name (optionally qualified); the property converts it by name.
        result = text.section(u"::"_s, -1);
    } else {
        ok = false;
    }
    if (!ok && error)
        *error = u"Ungültiger Wert <%1>%2</%1>"_s.arg(kind, text);
    return ok ? result : QVariant();
}

// A <number> for an enumerated property that names none of its values. Checked here because
// the conversion to the enumeration would cut the number to the enumeration's byte (258 would
// arrive as 2) before the property could refuse it.
bool isOutsideEnumeration(const QMetaProperty &property, const QVariant &value)
{
    return property.isEnumType() && value.typeId() == QMetaType::Int &&
           !property.enumerator().valueToKey(value.toInt());
}

// QRect computes its last column as start + extent - 1, left to right, and gives the extent
// back as last - start + 1: the exclusive edge, the last column and extent - 1 must all be
// ints, or QRect's own arithmetic overflows. A geometry beyond them is a damaged one.
bool fitsQRect(qint64 start, qint64 extent)
{
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    constexpr qint64 highest = std::numeric_limits<int>::max();
    const qint64 end = start + extent;
    return end <= highest && end - 1 >= lowest && extent - 1 >= lowest;
}

bool readRect(QXmlStreamReader &xml, QRect &rect)
{
    int values[4] = {0, 0, 0, 0};
    const QStringList names = {u"x"_s, u"y"_s, u"width"_s, u"height"_s};
    while (xml.readNextStartElement()) {
        const qsizetype index = names.indexOf(xml.name().toString());
        bool ok = false;
        const int v = xml.readElementText().toInt(&ok);
        if (index < 0 || !ok)
            return false;
        values[index] = v;
    }
    if (!fitsQRect(values[0], values[2]) || !fitsQRect(values[1], values[3]))
        return false;
    rect = QRect(values[0], values[1], values[2], values[3]);
    return true;
}

} // namespace

QString writeButtonXml(const THemisphereButton &button, std::optional<TPixelFormat> imageFormat)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartElement(u"widget"_s);
    xml.writeAttribute(u"class"_s, u"THemisphereButton"_s);
    xml.writeAttribute(u"name"_s, button.objectName());

    xml.writeStartElement(u"property"_s);
    xml.writeAttribute(u"name"_s, u"geometry"_s);
    xml.writeStartElement(u"rect"_s);
    xml.writeTextElement(u"x"_s, QString::number(button.x()));
    xml.writeTextElement(u"y"_s, QString::number(button.y()));
    xml.writeTextElement(u"width"_s, QString::number(button.width()));
    xml.writeTextElement(u"height"_s, QString::number(button.height()));
    xml.writeEndElement();
    xml.writeEndElement();
    if (!button.toolTip().isEmpty()) {
        xml.writeStartElement(u"property"_s);
        xml.writeAttribute(u"name"_s, u"toolTip"_s);
        xml.writeTextElement(u"string"_s, button.toolTip());
        xml.writeEndElement();
    }

    // The button's own properties, in the order they are declared, as the reader takes them.
    PropertyWriter p(xml);
    const QMetaObject *meta = button.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        const QVariant value = property.read(&button);
        if (name.startsWith(u"Image"_s)) {
            // The glyph's pixels count only while it is valid.
            if (name != u"ImageGlyph" || button.GlyphValid())
                p.image(name, value.toString(), imageFormat);
        } else if (property.isEnumType()) {
            p.value(name, u"enum"_s,
                    QString::fromLatin1(property.enumerator().valueToKey(value.toInt())));
        } else {
            switch (property.typeId()) {
            case QMetaType::Bool:
                p.boolean(name, value.toBool());
                break;
            case QMetaType::Double:
                p.real(name, value.toDouble());
                break;
            case QMetaType::Int:
                p.number(name, value.toInt());
                break;
            case QMetaType::UInt:
                // Colours and style bits as signed 32-bit values: a system colour stays a valid
                // <number>.
                p.number(name, qint32(value.toUInt()));
                break;
            default:
                // Texts: the caption, which the user reads, is translatable; names are not.
                p.value(name, u"string"_s, value.toString(), !property.isUser());
                break;
            }
        }
    }

    xml.writeEndElement();
    return text.trimmed(); // auto-formatting opens with a line break
}

bool readButtonXml(const QString &text, THemisphereButton &button, QString *error)
{
    const LayoutLoading loading;
    QString message;
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != u"widget" ||
        xml.attributes().value(u"class"_s) != u"THemisphereButton") {
        message = u"Kein THemisphereButton-Element"_s;
    } else {
        button.setObjectName(xml.attributes().value(u"name"_s).toString());
        while (message.isEmpty() && xml.readNextStartElement()) {
            if (xml.name() != u"property") {
                xml.skipCurrentElement();
                continue;
            }
            const QString name = xml.attributes().value(u"name"_s).toString();
            if (!xml.readNextStartElement()) {
                message = u"Eigenschaft %1 ohne Wert"_s.arg(name);
                break;
            }
            if (name == u"geometry") {
                QRect rect;
                if (xml.name() != u"rect" || !readRect(xml, rect))
                    message = u"Ungültige Geometrie"_s;
                else
                    button.setGeometry(rect); // the base control's bounds, as uic does
            } else {
                const QVariant value = readValue(xml, &message);
                if (message.isEmpty()) {
                    const QByteArray property = name.toLatin1();
                    const int index = button.metaObject()->indexOfProperty(property.constData());
                    if (name == u"toolTip") {
                        button.setToolTip(value.toString());
                    } else if (index >= 0 &&
                               isOutsideEnumeration(button.metaObject()->property(index), value)) {
                        // dropped without a message, as the property's own write drops it
                    } else if (index < 0 || !button.setProperty(property.constData(), value)) {
                        message = u"Unbekannte Eigenschaft %1"_s.arg(name);
                    }
                }
            }
            xml.skipCurrentElement(); // the end of <property>
        }
        if (message.isEmpty() && xml.hasError())
            message = xml.errorString();
    }
    if (error)
        *error = message;
    return message.isEmpty();
}
