// Paints the program's pictures (splash, background, percentage plate, About picture, icons) into the folder named
// by its one argument. Run off-screen by scripts/make-images.sh; not part of the program.

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

// Set once from the first argument in main before any painting; savePicture and the icon saves in
// main put each file name after it with a slash.
static QString outDir;
// Stays "DejaVu Sans" when the DejaVu font file in main cannot be loaded; otherwise it becomes the
// family name that the loaded file reports.
static QString sansFamily = "DejaVu Sans";
static QString lightFamily = "DejaVu Sans";
// Only ever assigned false in the code shown, so the second word of each wordmark uses sansFamily,
// and the splash makes it light by weight.
static bool haveLight = false;

// palette
static const QColor cNavy("#0a2440");
static const QColor cDeep("#0c3c5a");
static const QColor cTeal("#117f91");
static const QColor cAqua("#3cc3cc");
static const QColor cIce("#c4f1f3");
static const QColor cSilver("#b9c7d1");

// ---------------------------------------------------------------------------
// The orb emblem: glossy sphere, faint meridians, silver orbit ring with a
// small bright satellite. c = centre, r = sphere radius (logical units).
// detail = false gives the simplified version for tiny icons.
static void drawOrb(QPainter &p, QPointF c, qreal r, bool detail, bool shadow)
{
    // Degrees the ring ellipse is turned, clockwise on screen because y points down; the meridians
    // reuse 60 percent of it (−10.8°) so they lean the same way, but less.
    const qreal tilt = -18.0;
    // The ring is much wider than tall: with r = 58 (splash), rx = 87 and ry = 23.2.
    const qreal rx = r * 1.50, ry = r * 0.40;
    // Small icons get a ring almost three times thicker, so it survives scaling: with r = 64 it is
    // 9.6 logical units, which is 1.2 pixels at 32 pixels.
    const qreal ringW = detail ? r * 0.055 : r * 0.15;

    if (shadow) {
        // A unit radial gradient, stretched by the translate and scale below into a flat ellipse
        // 1.15 r wide and 0.18 r tall, centred 1.22 r below the sphere's centre.
        QRadialGradient sg(0, 0, 1);
        sg.setColorAt(0.0, QColor(10, 36, 64, 70));
        sg.setColorAt(1.0, QColor(10, 36, 64, 0));
        p.save();
        p.translate(c.x(), c.y() + r * 1.22);
        p.scale(r * 1.15, r * 0.18);
        p.setPen(Qt::NoPen);
        p.setBrush(sg);
        p.drawEllipse(QPointF(0, 0), 1, 1);
        p.restore();
    }

    auto ringBrush = [&](bool front) {
        QLinearGradient g(-rx, 0, rx, 0);
        if (front) {
            g.setColorAt(0.0, QColor("#8fa3b2"));
            g.setColorAt(0.30, QColor("#ffffff"));
            g.setColorAt(0.55, QColor("#dfe8ee"));
            g.setColorAt(0.80, QColor("#ffffff"));
            g.setColorAt(1.0, QColor("#90a5b4"));
        } else {
            g.setColorAt(0.0, QColor("#7e93a3"));
            g.setColorAt(0.5, QColor("#c9d5dd"));
            g.setColorAt(1.0, QColor("#7e93a3"));
        }
        return QBrush(g);
    };

    // back half of the ring
    p.save();
    p.translate(c);
    p.rotate(tilt);
    // In the rotated frame this keeps only y < 0, the upper (far) half of the ellipse. It is drawn
    // before the sphere, so the sphere covers its middle.
    p.setClipRect(QRectF(-rx * 2, -ry * 2, rx * 4, ry * 2));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ringBrush(false), ringW));
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();

    // sphere body
    QRadialGradient body(c.x() - r * 0.38, c.y() - r * 0.42, r * 1.65, c.x() - r * 0.42, c.y() - r * 0.48);
    body.setColorAt(0.00, QColor("#d8fbfb"));
    body.setColorAt(0.14, QColor("#7fdde2"));
    body.setColorAt(0.42, QColor("#1a9aab"));
    body.setColorAt(0.72, QColor("#0d5f7c"));
    body.setColorAt(1.00, QColor("#071d36"));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // The body gradient's focal point is up and to the left of its centre, which puts the
    // brightest spot towards the light and darkens the lower right edge.
    p.drawEllipse(c, r, r);

    QPainterPath sphere;
    sphere.addEllipse(c, r, r);

    // reflected light at the lower right rim
    {
        QRadialGradient rl(c.x() + r * 0.45, c.y() + r * 0.70, r * 0.75);
        rl.setColorAt(0.0, QColor(120, 230, 235, 110));
        rl.setColorAt(1.0, QColor(120, 230, 235, 0));
        p.save();
        // Clipping to the sphere path keeps the rim light and the meridians from spilling past the
        // sphere's edge.
        p.setClipPath(sphere);
        p.setBrush(rl);
        p.drawEllipse(c, r, r);
        p.restore();
    }

    // faint meridians / parallels
    if (detail) {
        p.save();
        p.setClipPath(sphere);
        p.translate(c);
        p.rotate(tilt * 0.6);
        p.setBrush(Qt::NoBrush);
        QPen mp(QColor(255, 255, 255, 38), r * 0.018);
        p.setPen(mp);
        for (qreal k : {0.35, 0.72})
            p.drawEllipse(QPointF(0, 0), r * k, r);
        p.drawLine(QPointF(0, -r), QPointF(0, r));
        for (qreal y : {-0.5, 0.0, 0.5}) {
            // Parallel half-width from the circle equation: at y = ±0.5 it is r·√0.75 ≈ 0.866 r,
            // at y = 0 it is r. The height is flattened to 16 percent of that.
            qreal w = r * qSqrt(1 - y * y);
            p.drawEllipse(QPointF(0, r * y), w, w * 0.16);
        }
        p.restore();
    }

    // rim darkening edge line
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(4, 20, 40, 90), r * 0.02));
    p.drawEllipse(c, r, r);

    // glossy highlight
    {
        QPointF hc(c.x() - r * 0.30, c.y() - r * 0.52);
        QRadialGradient hg(hc, r * 0.55);
        hg.setColorAt(0.0, QColor(255, 255, 255, 235));
        hg.setColorAt(0.45, QColor(255, 255, 255, 120));
        hg.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.save();
        // Translate, rotate, scale and translate back turn the round highlight into an ellipse
        // around hc, tilted −28° and 0.58 as tall as wide, without moving its centre.
        p.translate(hc);
        p.rotate(-28);
        p.scale(1.0, 0.58);
        p.translate(-hc);
        p.setPen(Qt::NoPen);
        p.setBrush(hg);
        p.drawEllipse(hc, r * 0.55, r * 0.55);
        p.restore();
    }

    // front half of the ring
    p.save();
    p.translate(c);
    p.rotate(tilt);
    // The opposite clip keeps only y ≥ 0, the near half, drawn after the sphere so it passes in
    // front. A wider translucent dark stroke goes first as its shadow on the sphere.
    p.setClipRect(QRectF(-rx * 2, 0, rx * 4, ry * 2));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(4, 20, 40, 60), ringW * 1.9));
    p.drawEllipse(QPointF(0, 0), rx, ry * 1.02);
    p.setPen(QPen(ringBrush(true), ringW));
    p.drawEllipse(QPointF(0, 0), rx, ry);
    // satellite on the front of the ring
    {
        qreal a = qDegreesToRadians(52.0);
        // A point on the ring ellipse at 52°: positive sine gives positive y, so the point lies on
        // the front half. With r = 58 it is about (53.6, 18.3) before rotation.
        QPointF s(rx * qCos(a), ry * qSin(a));
        qreal sr = detail ? r * 0.075 : r * 0.12;
        QRadialGradient glow(s, sr * 3.2);
        glow.setColorAt(0.0, QColor(200, 255, 255, 170));
        glow.setColorAt(1.0, QColor(200, 255, 255, 0));
        // Clipping is switched off so the glow, 3.2 times the dot's radius, is not cut off along
        // the clip's top edge at y = 0.
        p.setClipping(false);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(s, sr * 3.2, sr * 3.2);
        QRadialGradient dot(s.x() - sr * 0.3, s.y() - sr * 0.3, sr * 1.3);
        dot.setColorAt(0.0, Qt::white);
        dot.setColorAt(1.0, QColor("#9fe6ea"));
        p.setBrush(dot);
        p.drawEllipse(s, sr, sr);
    }
    p.restore();
}

static bool savePicture(const QImage &img, const char *name)
{
    QString path = outDir + "/" + name;
    // PNG: the program then needs no JPEG decoder (a library and a plug-in less in memory all day).
    bool ok = img.convertToFormat(QImage::Format_RGB888).save(path, "PNG", 9);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Begin painting a W x H image designed in a (lw x lh) logical box
// (the size the program shows it at), so that shapes look right after the
// program stretches the picture into that box.
static void beginLogical(QPainter &p, QImage &img, qreal lw, qreal lh)
{
    p.begin(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The x and y scales usually differ: the splash's 813 × 661 pixels over a 453 × 309 box give
    // about 1.79 and 2.14. Shapes drawn in logical units come out distorted in the image and look
    // right again once the program stretches it back into the box.
    p.scale(img.width() / lw, img.height() / lh);
}

// ---------------------------------------------------------------------------
static void makeSplash()
{
    const qreal W = 453, H = 309;
    // Every drawing command below uses the logical 453 × 309 box. Only this line and beginLogical
    // know the pixel size.
    QImage img(813, 661, QImage::Format_RGB32);
    QPainter p;
    beginLogical(p, img, W, H);

    // deep background
    QLinearGradient bg(0, 0, W, H);
    bg.setColorAt(0.0, QColor("#071a31"));
    bg.setColorAt(0.55, QColor("#0b3552"));
    bg.setColorAt(1.0, QColor("#0f5a6c"));
    p.fillRect(QRectF(0, 0, W, H), bg);

    // glow behind the orb
    QPointF oc(118, 122);
    qreal orr = 58;
    {
        QRadialGradient g(oc, 170);
        g.setColorAt(0.0, QColor(40, 190, 200, 120));
        g.setColorAt(0.45, QColor(40, 190, 200, 35));
        g.setColorAt(1.0, QColor(40, 190, 200, 0));
        p.fillRect(QRectF(0, 0, W, H), g);
    }
    // large faint orbit arcs
    p.setBrush(Qt::NoBrush);
    // Four concentric arcs around the orb: radii 150, 196, 242 and 288, each 8 percent flatter
    // than a circle, growing fainter (alpha 26 down to 14) and thicker (1.0 to 1.9).
    for (int i = 0; i < 4; ++i) {
        qreal rr = 150 + i * 46;
        p.setPen(QPen(QColor(190, 240, 245, 26 - i * 4), 1.0 + i * 0.3));
        p.drawEllipse(oc, rr, rr * 0.92);
    }
    // soft light veil from the upper right
    {
        QPainterPath veil;
        veil.moveTo(W * 0.42, 0);
        // The veil's lower edge curves from 42 percent across the top to the right edge 30 percent
        // down; lineTo and closeSubpath then close it along the top-right corner.
        veil.cubicTo(W * 0.62, H * 0.30, W * 0.85, H * 0.38, W, H * 0.30);
        veil.lineTo(W, 0);
        veil.closeSubpath();
        QLinearGradient vg(W * 0.55, -H * 0.05, W * 0.72, H * 0.40);
        vg.setColorAt(0.0, QColor(160, 225, 235, 0));
        vg.setColorAt(0.6, QColor(160, 225, 235, 22));
        vg.setColorAt(1.0, QColor(160, 225, 235, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(vg);
        p.drawPath(veil);
    }

    // light band at the bottom (calm area for the program's label)
    QPainterPath band;
    band.moveTo(0, H * 0.86);
    band.cubicTo(W * 0.30, H * 0.80, W * 0.62, H * 0.70, W, H * 0.74);
    band.lineTo(W, H);
    band.lineTo(0, H);
    band.closeSubpath();
    {
        QLinearGradient g(0, H * 0.70, 0, H);
        g.setColorAt(0.0, QColor("#f4f9fb"));
        g.setColorAt(1.0, QColor("#d6e4eb"));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(band);
    }
    // teal accent edge just above the band
    {
        QPainterPath edge;
        edge.moveTo(0, H * 0.835);
        // Follows the band's upper curve but 0.025 H higher at each point, so the accent line sits
        // just above the light band.
        edge.cubicTo(W * 0.30, H * 0.775, W * 0.62, H * 0.675, W, H * 0.715);
        QLinearGradient eg(0, 0, W, 0);
        eg.setColorAt(0.0, QColor(60, 200, 210, 30));
        eg.setColorAt(0.6, QColor(90, 220, 225, 200));
        eg.setColorAt(1.0, QColor(90, 220, 225, 90));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QBrush(eg), 2.2));
        p.drawPath(edge);
    }

    drawOrb(p, oc, orr, true, false);

    // product name
    QFont f(sansFamily);
    f.setPixelSize(31);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    QFont f2(haveLight ? lightFamily : sansFamily);
    f2.setPixelSize(31);
    if (!haveLight)
        f2.setWeight(QFont::Light);
    f2.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);

    const QString w1 = "Velmar", w2 = " Orbisk";
    qreal x = 214, y = 120;
    QFontMetricsF m1(f), m2(f2);
    qreal total = m1.horizontalAdvance(w1) + m2.horizontalAdvance(w2);
    // Room for the name: from x = 214 to 14 units before the right edge, 225 logical units.
    qreal maxw = W - x - 14;
    if (total > maxw) {
        // Both fonts shrink by the same factor, rounded down to whole pixels. A name 250 units
        // wide gives s = 0.9 and 27-pixel fonts. The metrics are rebuilt so x2 below uses the new
        // widths.
        qreal s = maxw / total;
        f.setPixelSize(qFloor(31 * s));
        f2.setPixelSize(qFloor(31 * s));
        m1 = QFontMetricsF(f);
        m2 = QFontMetricsF(f2);
    }
    p.setPen(QColor(0, 0, 0, 70));
    p.setFont(f);
    // Each word is drawn twice: first a translucent black copy offset by (1, 1.5) as a drop
    // shadow, then the coloured text on top.
    p.drawText(QPointF(x + 1, y + 1.5), w1);
    p.setPen(Qt::white);
    p.drawText(QPointF(x, y), w1);
    qreal x2 = x + m1.horizontalAdvance(w1);
    p.setFont(f2);
    p.setPen(QColor(0, 0, 0, 70));
    p.drawText(QPointF(x2 + 1, y + 1.5), w2);
    p.setPen(QColor("#9fe9ee"));
    p.drawText(QPointF(x2, y), w2);

    // thin rule + version + tag line
    qreal ruleY = y + 14;
    QLinearGradient rg(x, 0, W - 14, 0);
    rg.setColorAt(0.0, QColor(200, 240, 245, 200));
    rg.setColorAt(1.0, QColor(200, 240, 245, 0));
    p.fillRect(QRectF(x, ruleY, W - 14 - x, 1.2), rg);

    QFont fv(sansFamily);
    fv.setPixelSize(22);
    fv.setBold(true);
    p.setFont(fv);
    p.setPen(QColor("#e6f4f7"));
    p.drawText(QPointF(x, ruleY + 30), "2.0");

    QFont ft(sansFamily);
    ft.setPixelSize(11);
    ft.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    p.setFont(ft);
    p.setPen(QColor(190, 215, 225));
    // The tag line starts 10 units after the version text, measured with the version's own font.
    // It sits 3 units higher, which keeps the smaller text visually on the same line.
    qreal vx = x + QFontMetricsF(fv).horizontalAdvance("2.0") + 10;
    p.drawText(QPointF(vx, ruleY + 27), "SYSTEM STATUS STRIP");

    p.end();
    savePicture(img, "splash.png");
}

// ---------------------------------------------------------------------------
static void makeBackground()
{
    const qreal W = 265, H = 801;
    // A narrow 265 × 801 box in 1518 × 1143 pixels: about 5.73 horizontally and only 1.43
    // vertically.
    QImage img(1518, 1143, QImage::Format_RGB32);
    QPainter p;
    beginLogical(p, img, W, H);

    // calm light base, slightly cooler towards the bottom
    QLinearGradient base(0, 0, 0, H);
    base.setColorAt(0.0, QColor("#f3f7f9"));
    base.setColorAt(0.5, QColor("#e8f0f3"));
    base.setColorAt(1.0, QColor("#dce8ed"));
    p.fillRect(QRectF(0, 0, W, H), base);

    // soft teal veil along the right edge
    {
        QLinearGradient g(W * 0.55, 0, W, 0);
        g.setColorAt(0.0, QColor(17, 127, 145, 0));
        g.setColorAt(1.0, QColor(17, 127, 145, 46));
        p.fillRect(QRectF(0, 0, W, H), g);
    }

    // flowing vertical ribbons on the right
    auto ribbon = [&](qreal x0, qreal amp, qreal width, QColor col, qreal phase) {
        QPainterPath path;
        const int N = 64;
        QVector<QPointF> left, right;
        for (int i = 0; i <= N; ++i) {
            qreal t = qreal(i) / N;
            // The samples run from y = −10 to H + 10, so both ends of the ribbon start outside the
            // picture and show no cut edge.
            qreal yy = -10 + t * (H + 20);
            qreal cx = x0 + amp * qSin(t * M_PI * 1.6 + phase);
            // The ribbon's width swings between 10 and 100 percent of width (0.55 ± 0.45) along
            // its length, while its centre follows a separate sine of amplitude amp.
            qreal w = width * (0.55 + 0.45 * qSin(t * M_PI * 1.2 + phase * 0.7));
            left << QPointF(cx - w / 2, yy);
            right << QPointF(cx + w / 2, yy);
        }
        path.moveTo(left[0]);
        for (int i = 1; i < left.size(); ++i)
            path.lineTo(left[i]);
        // The right edge is walked backwards, so the left and right points join into one closed
        // outline without crossing.
        for (int i = right.size() - 1; i >= 0; --i)
            path.lineTo(right[i]);
        path.closeSubpath();
        QLinearGradient g(0, 0, 0, H);
        QColor a = col;
        // Both ends of the vertical gradient keep 40 percent of the colour's alpha, so the ribbon
        // is strongest at mid-height.
        a.setAlphaF(col.alphaF() * 0.4);
        g.setColorAt(0.0, a);
        g.setColorAt(0.5, col);
        g.setColorAt(1.0, a);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
    };
    ribbon(238, 14, 46, QColor(17, 127, 145, 26), 0.3);
    ribbon(222, 18, 22, QColor(255, 255, 255, 110), 1.5);
    ribbon(252, 10, 18, QColor(10, 60, 90, 18), 2.4);

    // thin silver lines following the ribbons
    auto line = [&](qreal x0, qreal amp, qreal phase, QColor col, qreal w) {
        QPainterPath path;
        const int N = 96;
        for (int i = 0; i <= N; ++i) {
            qreal t = qreal(i) / N;
            qreal yy = -10 + t * (H + 20);
            // Same centre formula as the ribbons, so a line with matching x0 and phase would run
            // along a ribbon's middle.
            qreal cx = x0 + amp * qSin(t * M_PI * 1.6 + phase);
            if (i == 0)
                path.moveTo(cx, yy);
            else
                path.lineTo(cx, yy);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(col, w));
        p.drawPath(path);
    };
    line(230, 16, 0.9, QColor(255, 255, 255, 200), 0.9);
    line(246, 12, 2.0, QColor(17, 127, 145, 60), 0.7);

    // faint orbit arcs top right and bottom right
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(17, 127, 145, 22 - i * 5), 1.2));
        // The centres lie right of W = 265 (x = 300 and 310), so only the left parts of these
        // ellipses show, as arcs entering from the right edge.
        p.drawEllipse(QPointF(300, 90), 90 + i * 28, 110 + i * 34);
        p.setPen(QPen(QColor(255, 255, 255, 150 - i * 35), 1.0));
        p.drawEllipse(QPointF(310, 700), 110 + i * 30, 150 + i * 40);
    }

    // soft top highlight and gentle bottom shade
    {
        QRadialGradient g(W * 0.3, -40, 260);
        g.setColorAt(0.0, QColor(255, 255, 255, 150));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(0, 0, W, H), g);
        QLinearGradient b(0, H - 140, 0, H);
        b.setColorAt(0.0, QColor(12, 60, 90, 0));
        b.setColorAt(1.0, QColor(12, 60, 90, 20));
        p.fillRect(QRectF(0, H - 140, W, 140), b);
    }

    // crisp hairline at the left edge (the strip's border)
    p.fillRect(QRectF(0, 0, 0.8, H), QColor(255, 255, 255, 200));
    p.fillRect(QRectF(0.8, 0, 0.6, H), QColor(17, 127, 145, 40));

    p.end();
    savePicture(img, "background.png");
}

// ---------------------------------------------------------------------------
static void makePercent()
{
    const qreal W = 205, H = 90;
    // Image and logical box are both 205 × 90, so beginLogical scales by 1 and this plate is drawn
    // pixel for pixel.
    QImage img(205, 90, QImage::Format_RGB32);
    QPainter p;
    beginLogical(p, img, W, H);

    // surrounding tone matches the main background around it
    QLinearGradient base(0, 0, 0, H);
    base.setColorAt(0.0, QColor("#eef4f7"));
    base.setColorAt(1.0, QColor("#e7eff2"));
    p.fillRect(QRectF(0, 0, W, H), base);

    QRectF plate(4.5, 6.5, W - 9, H - 13);
    // soft shadow
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 50, 80, 10));
        p.drawRoundedRect(plate.adjusted(-i * 0.6, -i * 0.2, i * 0.6, i * 1.0), 16 + i, 16 + i);
    }
    QLinearGradient pg(0, plate.top(), 0, plate.bottom());
    pg.setColorAt(0.0, QColor("#ffffff"));
    pg.setColorAt(0.5, QColor("#f7fafb"));
    pg.setColorAt(1.0, QColor("#e4edf1"));
    p.setBrush(pg);
    p.setPen(QPen(QColor("#9db5c1"), 1.2));
    p.drawRoundedRect(plate, 16, 16);
    // inner highlight line
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.0));
    p.drawRoundedRect(plate.adjusted(1.5, 1.5, -1.5, -1.5), 14.5, 14.5);

    // teal accent stripe at the left with a small battery glyph
    QRectF acc(plate.left() + 8, plate.top() + 9, 40, plate.height() - 18);
    QLinearGradient ag(acc.topLeft(), acc.bottomLeft());
    ag.setColorAt(0.0, QColor("#dff3f5"));
    ag.setColorAt(1.0, QColor("#cce6ec"));
    p.setPen(Qt::NoPen);
    p.setBrush(ag);
    p.drawRoundedRect(acc, 10, 10);

    // battery glyph (vertical)
    QRectF body(acc.center().x() - 9, acc.center().y() - 15, 18, 32);
    QRectF nub(body.center().x() - 4.5, body.top() - 4, 9, 4.5);
    p.setBrush(QColor("#2a8b9c"));
    p.drawRoundedRect(nub, 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#2a8b9c"), 2.0));
    p.drawRoundedRect(body, 3.5, 3.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // Charge bars from the bottom up: i = 0 spans body bottom −9.5 to −3.5, i = 1 spans −18 to
        // −12, and i = 2 spans −26.5 to −20.5, leaving 2.5-unit gaps. The alpha falls from 200 to
        // 90 towards the top.
        QRectF seg(body.left() + 4, body.bottom() - 4 - (i + 1) * 7.0 - i * 1.5 + 1.5, body.width() - 8, 6.0);
        p.setBrush(QColor(42, 139, 156, 200 - i * 55));
        p.drawRoundedRect(seg, 1.2, 1.2);
    }

    // gentle gloss on the upper half of the plate
    QPainterPath gloss;
    // Only the top 48 percent of the plate, inset by 2, gets the white gloss.
    gloss.addRoundedRect(plate.adjusted(2, 2, -2, -plate.height() * 0.52), 14, 14);
    QLinearGradient gg(0, plate.top(), 0, plate.center().y());
    gg.setColorAt(0.0, QColor(255, 255, 255, 120));
    gg.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gg);
    p.drawPath(gloss);

    p.end();
    savePicture(img, "percent.png");
}

// ---------------------------------------------------------------------------
static void makeAbout()
{
    const qreal W = 313, H = 225; // the box it is shown in
    // White fill first, because the format has no alpha and the halo and rings below are
    // translucent.
    QImage img(1024, 720, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p;
    beginLogical(p, img, W, H);

    QPointF oc(W / 2, 98);
    qreal r = 56;

    // very soft halo and faint concentric rings
    {
        QRadialGradient g(oc, 120);
        g.setColorAt(0.0, QColor(60, 195, 205, 55));
        g.setColorAt(0.6, QColor(60, 195, 205, 14));
        g.setColorAt(1.0, QColor(60, 195, 205, 0));
        p.fillRect(QRectF(0, 0, W, H), g);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(QColor(17, 127, 145, 34 - i * 9), 0.8));
            // Ring radii 71.68, 87.68 and 103.68 (1.28 r + 16 i with r = 56), each fainter than
            // the last.
            p.drawEllipse(oc, r * 1.28 + i * 16, r * 1.28 + i * 16);
        }
    }
    // slim gauge ring around the orb (drive figures hint)
    {
        qreal gr = r * 1.30;
        QRectF ar(oc.x() - gr, oc.y() - gr, gr * 2, gr * 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor("#dde8ed"), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(ar);
        QLinearGradient cg(0, oc.y() - gr, 0, oc.y() + gr);
        cg.setColorAt(0.0, QColor("#3cc3cc"));
        cg.setColorAt(1.0, QColor("#0d5a78"));
        p.setPen(QPen(QBrush(cg), 2.6, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree and run counter-clockwise from three
        // o'clock. The coloured arc runs from 110° to 260°, over the left side of the grey ring.
        p.drawArc(ar, 110 * 16, 150 * 16);
    }

    drawOrb(p, oc, r, true, true);

    // small wordmark under the emblem
    QFont f(sansFamily);
    f.setPixelSize(15);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    QFont f2(haveLight ? lightFamily : sansFamily);
    f2.setPixelSize(15);
    f2.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    const QString a = "VELMAR", b = " ORBISK";
    QFontMetricsF m1(f), m2(f2);
    qreal tw = m1.horizontalAdvance(a) + m2.horizontalAdvance(b);
    // The two words together are centred in the 313-unit box. The second starts where the first's
    // advance ends.
    qreal x = (W - tw) / 2, y = 196;
    p.setFont(f);
    p.setPen(QColor("#0c3c5a"));
    p.drawText(QPointF(x, y), a);
    p.setFont(f2);
    p.setPen(QColor("#117f91"));
    p.drawText(QPointF(x + m1.horizontalAdvance(a), y), b);

    p.end();
    savePicture(img, "about.png");
}

// ---------------------------------------------------------------------------
static QImage makeIcon(int size)
{
    const qreal L = 256;
    // Premultiplied ARGB filled transparent leaves the corners outside the rounded tile
    // see-through; make_icon turns that into the icon's mask.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p;
    beginLogical(p, img, L, L);
    // Below 64 pixels the tile margin halves, the orb loses its meridians and gets a thicker ring,
    // and the edge highlight widens so it is still visible at 32 pixels.
    bool small = size < 64;

    qreal m = small ? 4 : 8;
    QRectF tile(m, m, L - 2 * m, L - 2 * m);
    qreal rad = L * 0.21;
    QLinearGradient tg(0, tile.top(), L * 0.35, tile.bottom());
    tg.setColorAt(0.0, QColor("#0f5f78"));
    tg.setColorAt(0.55, QColor("#0b3556"));
    tg.setColorAt(1.0, QColor("#071a31"));
    p.setPen(Qt::NoPen);
    p.setBrush(tg);
    p.drawRoundedRect(tile, rad, rad);
    // glow behind the orb
    {
        QRadialGradient g(L / 2, L / 2, L * 0.46);
        g.setColorAt(0.0, QColor(60, 200, 210, 110));
        g.setColorAt(1.0, QColor(60, 200, 210, 0));
        QPainterPath tp;
        tp.addRoundedRect(tile, rad, rad);
        p.save();
        p.setClipPath(tp);
        p.fillRect(tile, g);
        p.restore();
    }
    // edge highlight
    p.setBrush(Qt::NoBrush);
    // At 32 pixels one logical unit is 0.125 pixel, so the 8-unit pen is one pixel wide. The inset
    // of half the pen width keeps the stroke's outer edge on the tile's edge; 2.5 and 1.25 do the
    // same for large icons.
    p.setPen(QPen(QColor(170, 235, 240, small ? 45 : 80), small ? 8 : 2.5));
    p.drawRoundedRect(tile.adjusted(small ? 4 : 1.25, small ? 4 : 1.25, small ? -4 : -1.25, small ? -4 : -1.25), rad,
                      rad);

    drawOrb(p, QPointF(L / 2, L / 2 + 2), small ? 64 : 62, !small, false);
    p.end();
    return img;
}

int main(int argc, char **argv)
{
    // The application object must exist before fonts are loaded or a QPainter draws text.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: paint OUTDIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);

    const char *dir = "/usr/share/fonts/truetype/dejavu/";
    // addApplicationFont returns a negative id when the file cannot be loaded; the family then
    // stays at its default.
    int id = QFontDatabase::addApplicationFont(QString(dir) + "DejaVuSans.ttf");
    QFontDatabase::addApplicationFont(QString(dir) + "DejaVuSans-Bold.ttf");
    if (id >= 0)
        sansFamily = QFontDatabase::applicationFontFamilies(id).value(0, sansFamily);
    int lid = QFontDatabase::addApplicationFont(QString(dir) + "DejaVuSans-ExtraLight.ttf");
    if (lid >= 0) {
        lightFamily = QFontDatabase::applicationFontFamilies(lid).value(0, sansFamily);
        // same family name as the regular face; select it by weight
        haveLight = false;
    }

    makeSplash();
    makeBackground();
    makePercent();
    makeAbout();
    bool ok = true;
    // These two files, 256 pixels and 32 pixels, are exactly the inputs make_icon checks for:
    // icon-256.png and a 32-pixel icon.png.
    QImage i256 = makeIcon(256);
    ok &= i256.save(outDir + "/icon-256.png", "PNG");
    QImage i32 = makeIcon(32);
    ok &= i32.save(outDir + "/icon.png", "PNG");
    std::printf("%s icons\n", ok ? "wrote" : "FAILED");
    // The exit status reflects only the two icon saves. The other pictures report failure through
    // savePicture's printed line.
    return ok ? 0 : 1;
}
