/*
 * Converts colours between their text notation, the packed TCor value and a drawable QColor, all
 * through one name table, and reads the comma-separated font styles. Names are tried before
 * numbers when reading, and named values win over the hex form when writing. System colours are
 * looked up in a second table only when drawn.
 */
#include "themes/fonte.h"

#include "foundation/errors.h"

#include <QStringList>
#include <array>

namespace cores {

namespace {

// Pairs a colour name with its packed value; CorParaTexto takes the first entry whose value
// matches.
struct TNomeCor
{
    const char *Nome;
    uint32_t Valor;
};

// The platform's colour identifiers: the standard colours, the extended ones and the
// system colours (0x80000000 + the system colour index).
constexpr std::array<TNomeCor, 52> kCores{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0x80000000},
    {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},
    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},
    {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
    {"clHotLight", 0x8000001A},
    {"clGradientActiveCaption", 0x8000001B},
    {"clGradientInactiveCaption", 0x8000001C},
    {"clMenuHighlight", 0x8000001D},
    {"clMenuBar", 0x8000001E},
}};

// The usual desktop values of the system colours, as 0x00BBGGRR, by index.
constexpr std::array<uint32_t, 31> kSistema{{
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
}};

} // namespace

TCor TextoParaCor(const QString &Texto)
{
    const QString t = Texto.trimmed();
    // Names are tried first and ignore letter case, so "clred" reads as clRed's value.
    for (const TNomeCor &c : kCores)
        if (t.compare(QLatin1String(c.Nome), Qt::CaseInsensitive) == 0)
            return TCor(c.Valor);
    bool ok = false;
    qint64 valor = 0;
    const bool hex = t.startsWith(u'$') || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QString digitos = hex ? t.mid(t.startsWith(u'$') ? 1 : 2) : t;
    // A minus sign after a hex prefix leaves ok false, so "$-10" fails, while decimal "-1" is
    // read.
    if (!(hex && digitos.startsWith(u'-')))
        valor = digitos.toLongLong(&ok, hex ? 16 : 10);
    // Values from INT32_MIN to UINT32_MAX pass, so "-1" and "$FFFFFFFF" give the same bits;
    // "4294967296" fails.
    if (!ok || valor < INT32_MIN || valor > qint64(UINT32_MAX))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Texto));
    // Going through uint32_t keeps the bits: "$80000008" becomes the negative TCor equal to
    // clWindowText.
    return TCor(uint32_t(valor));
}

QString CorParaTexto(TCor Cor)
{
    for (const TNomeCor &c : kCores)
        if (TCor(c.Valor) == Cor)
            return QLatin1String(c.Nome);
    // Unnamed values are padded to eight hex digits: 0x123456 gives "$00123456".
    return QStringLiteral("$%1").arg(uint32_t(Cor), 8, 16, QChar(u'0')).toUpper();
}

QColor CorQt(TCor Cor)
{
    uint32_t v = uint32_t(Cor);
    // Only the lowest byte of a system colour is read as the index; an index past the table draws
    // black.
    if ((v & 0xFF000000u) == 0x80000000u) {
        const uint32_t indice = v & 0xFFu;
        v = indice < kSistema.size() ? kSistema[indice] : 0;
    } else if (v == 0x1FFFFFFFu || v == 0x20000000u) {
        v = 0; // clNone and clDefault draw as the window text
    }
    // The lowest byte is red: 0x0000FF gives QColor(255, 0, 0).
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace cores

TEstilosFonte TextoParaEstilo(const QString &Texto)
{
    TEstilosFonte estilo = 0;
    // Empty text or only unknown items give 0; a repeated style sets its bit once.
    for (const QString &item : Texto.split(u',')) {
        const QString i = item.trimmed().toLower();
        if (i == QLatin1String("fsbold"))
            estilo |= fsBold;
        else if (i == QLatin1String("fsitalic"))
            estilo |= fsItalic;
        else if (i == QLatin1String("fsunderline"))
            estilo |= fsUnderline;
        else if (i == QLatin1String("fsstrikeout"))
            estilo |= fsStrikeOut;
    }
    return estilo;
}
