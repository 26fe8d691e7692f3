#include "app/controls.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QTextLayout>

namespace velmar {

namespace {

// A picture of the resources, decoded at size when one is given. Its format is the one its name says, never guessed
// from the contents: guessing would load every image plug-in Qt has, to ask each whether it knows the file.
QImage readPicture(const QString &resource, const QSize &size)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

// The pictures and the icon the windows share; freed when the application object goes, before the paint system.
struct SharedPictures {
    QIcon icon = iconFrom(QStringLiteral(":/resources/icon.png"));
    std::map<std::tuple<QString, int, int>, QPixmap> pictures;

    static QIcon iconFrom(const QString &resource)
    {
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(readPicture(resource, {})));
        return icon;
    }
};

SharedPictures *&sharedPicturesInstance()
{
    static SharedPictures *instance = nullptr;
    return instance;
}

SharedPictures &sharedPictures()
{
    SharedPictures *&instance = sharedPicturesInstance();
    if (!instance) {
        instance = new SharedPictures;
        qAddPostRoutine([] {
            delete sharedPicturesInstance();
            sharedPicturesInstance() = nullptr;
        });
    }
    return *instance;
}

// More decoded pictures than the windows show at once: a cache that keeps every size ever asked for would grow with
// each new one.
constexpr std::size_t kMostSharedPictures = 16;

} // namespace

void forgetUnusedPictures()
{
    auto &pictures = sharedPictures().pictures;
    // A picture held by the cache alone is not shared with any control.
    std::erase_if(pictures, [](auto &entry) { return entry.second.isDetached(); });
}

const QIcon &programIcon()
{
    return sharedPictures().icon;
}

QPixmap sharedPicture(const QString &resource, const QSize &size)
{
    auto &pictures = sharedPictures().pictures;
    const auto key = std::make_tuple(resource, size.width(), size.height());
    if (const auto found = pictures.find(key); found != pictures.end())
        return found->second;
    // Decoded straight at the box's size: the full-size picture is never held, and nothing is scaled at paint time.
    const QImage image = readPicture(resource, size);
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    if (pictures.size() >= kMostSharedPictures)
        pictures.clear();
    pictures.emplace(key, picture);
    return picture;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QColor systemColour(SystemColour role)
{
    switch (role) {
    case SystemColour::ButtonFace:
        return QColor(0xC0, 0xC0, 0xC0);
    case SystemColour::ButtonText:
    case SystemColour::WindowText:
        return QColor(0x00, 0x00, 0x00);
    case SystemColour::WindowBackground:
    case SystemColour::HighlightText:
        return QColor(0xFF, 0xFF, 0xFF);
    case SystemColour::Highlight:
        return QColor(0x00, 0x00, 0x80);
    case SystemColour::CaptionText:
        // The text of an active title bar: white on the dark blue caption.
        return QColor(0xFF, 0xFF, 0xFF);
    }
    return QColor(0x00, 0x00, 0x00);
}

QPalette classicPalette()
{
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor face = systemColour(SystemColour::ButtonFace);
    const QColor shadow(0x80, 0x80, 0x80);
    QPalette palette(systemColour(SystemColour::WindowText), face, white, shadow, QColor(0xA0, 0xA0, 0xA0),
                     black, white, systemColour(SystemColour::WindowBackground), face);
    palette.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
    palette.setColor(QPalette::Shadow, black);
    palette.setColor(QPalette::ButtonText, systemColour(SystemColour::ButtonText));
    palette.setColor(QPalette::AlternateBase, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Highlight, systemColour(SystemColour::Highlight));
    palette.setColor(QPalette::HighlightedText, systemColour(SystemColour::HighlightText));
    palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xFF));
    palette.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, black);
    palette.setColor(QPalette::PlaceholderText, shadow);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, shadow);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, shadow);
    return palette;
}

QColor fromBgr(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont designFont(const QString &family, double points, bool bold)
{
    QFont font;
    // Metric-compatible stand-ins first, so texts sized for the designed fonts still fit their boxes.
    QStringList families{family};
    if (family == QLatin1String("MS Sans Serif"))
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo") << QStringLiteral("Arial");
    // The clock's designed face is narrow enough for a time with seconds on one line of its box; so is this one.
    if (family == QLatin1String("Trebuchet MS"))
        families << QStringLiteral("Liberation Sans Narrow") << QStringLiteral("DejaVu Sans Condensed");
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

QSizeF textExtent(const QFont &font, const QString &text, qreal wrapWidth)
{
    const QFontMetricsF metrics(font);
    if (wrapWidth > 0)
        return metrics.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text).size();
    // The advance, not the ink: a right-aligned label places its text by the advance, trailing spaces included.
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSizeF(width, metrics.height() + (lines.size() - 1) * metrics.lineSpacing());
}

QFont fitFontToBox(const QFont &designed, const QString &text, const QSize &box, bool wordWrap)
{
    // Whole pixels, as an auto-size label rounds its text's size up to take it.
    const auto fits = [&](const QFont &font) {
        const QSizeF extent = textExtent(font, text, wordWrap ? box.width() : 0);
        return std::ceil(extent.width()) <= box.width() && std::ceil(extent.height()) <= box.height();
    };
    if (text.isEmpty() || fits(designed))
        return designed;
    const int designedSize = designed.pixelSize() > 0 ? designed.pixelSize() : QFontInfo(designed).pixelSize();
    if (designedSize <= kSmallestPixelSize)
        return designed;
    QFont font = designed;
    const auto at = [&font](int pixels) -> const QFont & {
        font.setPixelSize(pixels);
        return font;
    };
    // The width goes nearly in proportion to the size: start from that guess, then step to the largest size that fits.
    const QSizeF extent = textExtent(designed, text, wordWrap ? box.width() : 0);
    const qreal ratio =
        std::min(box.width() / std::max(extent.width(), 1.0), box.height() / std::max(extent.height(), 1.0));
    int size = std::clamp(static_cast<int>(designedSize * ratio), kSmallestPixelSize, designedSize - 1);
    while (size + 1 < designedSize && fits(at(size + 1)))
        ++size;
    while (size > kSmallestPixelSize && !fits(at(size)))
        --size;
    return at(size);
}

bool drawableByCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSurrogate() || c.isMark() || c.joiningType() != QChar::Joining_None)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return false;
        default:
            break;
        }
    }
    return true;
}

QVector<qreal> characterEdges(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QVector<qreal> edges(text.size() + 1);
    for (qsizetype i = 0; i <= text.size(); ++i)
        edges[i] = line.isValid() ? line.cursorToX(static_cast<int>(i)) : 0;
    return edges;
}

std::optional<QRectF> changedDigitCells(const QString &before, const QString &after, const QVector<qreal> &edges,
                                        const std::array<qreal, 10> &digitAdvances, qreal lineHeight)
{
    // Glyphs reach a little past their advance (antialiasing): a cell takes this much on each side.
    constexpr qreal kSlack = 2.0;
    if (before.size() != after.size() || edges.size() != after.size() + 1)
        return std::nullopt;
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QRectF changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] == before[i])
            continue;
        if (!digit(after[i]) || !digit(before[i]) ||
            digitAdvances[after[i].unicode() - '0'] != digitAdvances[before[i].unicode() - '0'])
            return std::nullopt;
        const qreal left = std::min(edges[i], edges[i + 1]);
        const qreal right = std::max(edges[i], edges[i + 1]);
        changed |= QRectF(left - kSlack, 0, right - left + 2 * kSlack, lineHeight);
    }
    return changed;
}

const QStaticText &preparedCharacter(QHash<QChar, QStaticText> &cache, QChar c, const QFont &font)
{
    auto found = cache.find(c);
    if (found == cache.end()) {
        QStaticText text{QString(c)};
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        found = cache.insert(c, text);
    }
    return *found;
}

std::array<qreal, 10> digitAdvances(const QFont &font)
{
    const QFontMetricsF metrics(font);
    std::array<qreal, 10> advances{};
    for (int digit = 0; digit < 10; ++digit)
        advances[digit] = metrics.horizontalAdvance(QLatin1Char(static_cast<char>('0' + digit)));
    return advances;
}

FittedLabel::FittedLabel(QWidget *parent, const QString &text, const QFont &designed, bool autoSize)
    : QLabel(parent), m_designed(designed), m_autoSize(autoSize)
{
    const QFontMetricsF metrics(designed);
    m_widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(m_widestDigit))
            m_widestDigit = QLatin1Char(digit);
    }
    setFont(designed);
    setTextFormat(Qt::PlainText);
    setText(text);
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    // Wrapped or rich text, and a frame or an indent, are the label's own business.
    if (wordWrap() || textFormat() != Qt::PlainText || text().isEmpty() || frameWidth() != 0 || indent() > 0 ||
        margin() != 0) {
        QLabel::paintEvent(event);
        return;
    }
    if (drawsByCharacter(text())) {
        layOutCharacters();
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QPointF origin = contentsRect().topLeft();
        const QRect area = event->rect();
        const QString shown = text();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const qreal left = origin.x() + m_edges[i];
            const qreal right = origin.x() + m_edges[i + 1];
            if (shown[i].isSpace() || right + 2 < area.left() || left - 2 > area.right() + 1)
                continue;
            // On whole pixels: a glyph is then rasterised once, not once for each fraction of a pixel it starts at.
            painter.drawStaticText(QPointF(std::round(left), origin.y()), character(shown[i]));
        }
        return;
    }
    if (m_layout.text() != text() || m_layoutFont != font()) {
        m_layout.setText(text());
        m_layout.setTextFormat(Qt::PlainText);
        m_layout.prepare(QTransform(), font());
        m_layoutFont = font();
    }
    const QRectF area = contentsRect();
    const QSizeF size = m_layout.size();
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    qreal x = area.left();
    if (horizontal & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (horizontal & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    qreal y = area.top();
    if (alignment() & Qt::AlignBottom)
        y = area.bottom() + 1 - size.height();
    else if (alignment() & Qt::AlignVCenter)
        y = area.top() + (area.height() - size.height()) / 2;

    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawStaticText(QPointF(x, y), m_layout);
}

bool FittedLabel::drawsByCharacter(const QString &text) const
{
    // Wrapped or rich text, a frame or an indent, and any other alignment keep the whole-line layout.
    return !wordWrap() && textFormat() == Qt::PlainText && frameWidth() == 0 && indent() <= 0 && margin() == 0 &&
           layoutDirection() == Qt::LeftToRight && !(alignment() & (Qt::AlignRight | Qt::AlignHCenter)) &&
           !(alignment() & (Qt::AlignBottom | Qt::AlignVCenter)) && drawableByCharacter(text);
}

void FittedLabel::layOutCharacters()
{
    if (m_charactersFont != font()) {
        m_characters.clear();
        m_advances.clear();
        m_charactersFont = font();
        m_digitAdvances = digitAdvances(m_charactersFont);
        m_lineHeight = QFontMetricsF(m_charactersFont).height();
        m_edgesText.clear();
        m_edges.clear();
    }
    if (!m_edges.isEmpty() && m_edgesText == text())
        return;
    // Each character follows the one before by its advance, as it is drawn on its own.
    m_edgesText = text();
    m_edges.resize(m_edgesText.size() + 1);
    const QFontMetricsF metrics(m_charactersFont);
    qreal x = 0;
    for (qsizetype i = 0; i < m_edgesText.size(); ++i) {
        m_edges[i] = x;
        auto advance = m_advances.constFind(m_edgesText[i]);
        if (advance == m_advances.constEnd())
            advance = m_advances.insert(m_edgesText[i], metrics.horizontalAdvance(m_edgesText[i]));
        x += *advance;
    }
    m_edges[m_edgesText.size()] = x;
}

const QStaticText &FittedLabel::character(QChar c)
{
    return preparedCharacter(m_characters, c, m_charactersFont);
}

QSize FittedLabel::box() const
{
    return m_autoSize ? m_limit : size();
}

void FittedLabel::setLimit(const QSize &limit)
{
    m_limit = limit;
    refit();
}

void FittedLabel::showText(const QString &text)
{
    if (text == this->text())
        return;
    if (isVisible() && updatesEnabled() && drawsByCharacter(this->text()) && drawsByCharacter(text)) {
        layOutCharacters();
        if (const auto cells = changedDigitCells(this->text(), text, m_edges, m_digitAdvances, m_lineHeight)) {
            // Digits changed for digits as wide, and nothing else: every character stays where it was, the shape (and
            // so the font and the size) is the one measured last, and the label's own repaint of its whole box gives
            // way to one of the changed cells.
            setAttribute(Qt::WA_UpdatesDisabled, true);
            setText(text);
            setAttribute(Qt::WA_UpdatesDisabled, false);
            m_edgesText = text;
            update(cells->translated(contentsRect().topLeft()).toAlignedRect());
            return;
        }
    }
    setText(text);
    // A text of the shape the label was last sized for (digits only changed, and digits measured at the widest) needs
    // no new size: most seconds the figures change only so.
    if (fit() && m_autoSize)
        resizeToText();
}

void FittedLabel::refit()
{
    m_measured.clear();
    m_shapes.clear();
    fit();
    if (m_autoSize)
        resizeToText();
}

void FittedLabel::resizeToText()
{
    // Free and used space go back and forth between a few shapes ("12.3 MB", "12.34 MB") all day. With every digit as
    // wide as the others, each text of a shape takes the same size: it is measured once per shape.
    Shape &shape = m_shapes[m_measured];
    if (shape.size.isValid()) {
        resize(shape.size);
        return;
    }
    adjustSize();
    const std::array<qreal, 10> digits = digitAdvances(font());
    if (std::all_of(digits.begin(), digits.end(), [&](qreal advance) { return advance == digits[0]; }))
        shape.size = size();
}

bool FittedLabel::fit()
{
    QString measured = text();
    for (QChar &c : measured) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = m_widestDigit;
    }
    if (measured == m_measured)
        return false;
    m_measured = measured;
    // A shape seen before keeps the font it was fitted to; the box, the designed font and the wrapping have not
    // changed since (refit forgets the shapes).
    if (m_shapes.size() > kMostShapes)
        m_shapes.clear();
    Shape &shape = m_shapes[m_measured];
    if (!shape.fitted) {
        const QSize limit = box();
        shape.fitted = limit.isEmpty() ? m_designed : fitFontToBox(m_designed, measured, limit, wordWrap());
    }
    if (*shape.fitted != font())
        setFont(*shape.fitted);
    return true;
}

FittedLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                       const QFont &font, const QColor &textColour, bool autoSize)
{
    auto *label = new FittedLabel(parent, text, font, autoSize);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, textColour);
    label->setPalette(palette);
    if (autoSize) {
        label->move(geometry.topLeft());  // its size is its text's
    } else {
        label->setWordWrap(true);  // a fixed-size label wraps its text at word boundaries
        label->setGeometry(geometry);
    }
    label->refit();
    return label;
}

FocusFrameButton::FocusFrameButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void FocusFrameButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

PictureBox::PictureBox(QWidget *parent, const char *name, const QString &resource, const QRect &geometry)
    : QWidget(parent), m_resource(resource)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

const QPixmap &PictureBox::scaled() const
{
    if (!m_released)
        rescale();
    return m_scaled;
}

void PictureBox::release()
{
    m_scaled = QPixmap();
    m_released = true;
    forgetUnusedPictures();
}

void PictureBox::rescale() const
{
    if (size().isEmpty() || m_scaled.size() == size())
        return;
    m_scaled = sharedPicture(m_resource, size());
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    // A picture held follows the box; one not decoded yet waits until it is needed.
    if (!m_scaled.isNull())
        rescale();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    m_released = false;
    rescale();
    QPainter painter(this);
    // Only the parts that changed, piece by piece: the bounding rectangle of two labels far apart would repaint the
    // whole picture between them, and a tall piece makes the raster engine wake its helper threads.
    for (const QRect &piece : event->region()) {
        if (m_scaled.isNull())
            painter.fillRect(piece, palette().color(QPalette::Window));
        else
            painter.drawPixmap(piece, m_scaled, piece);
    }
}

LineControl::LineControl(QWidget *parent, const char *name, int x1, int y1, int x2, int y2)
    : QWidget(parent), m_line(px(x1), px(y1), px(x2), px(y2))
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int left = std::min(m_line.x1(), m_line.x2());
    const int top = std::min(m_line.y1(), m_line.y2());
    setGeometry(left, top, std::abs(m_line.dx()) + 1, std::abs(m_line.dy()) + 1);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(systemColour(SystemColour::WindowText), 1));
    painter.drawLine(m_line.translated(-pos()));
}

ShapeControl::ShapeControl(QWidget *parent, const char *name, const QRect &geometry) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(geometry);
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(systemColour(SystemColour::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velmar
