/*
 * Turns stored integers and hex text into the scenes, families, palettes and colours the previews
 * and views are built on. A raw value is range-checked into a scene, the scene gives its name and
 * its family, and the family gives a translated title. Palettes take another path: the table's hex
 * strings go through fromHex and parseHex into 24-bit integers, which swatches turns into colours
 * when asked. The palette table is the one state kept; it is built on the first call of all() and
 * not changed afterwards.
 */
#include "modules/nimboplus/NimboPlusScene.h"

#include <QCoreApplication>

namespace zarn {

QList<NimboPlusScene> allNimboPlusScenes()
{
    QList<NimboPlusScene> scenes;
    // The cast relies on the enumerators running from 0 without gaps and on kNimboPlusSceneCount
    // matching their number; a scene added to the enum but not to the count would be missing here
    // and refused by nimboPlusSceneFromRaw.
    for (int raw = 0; raw < kNimboPlusSceneCount; ++raw)
        scenes.append(NimboPlusScene(raw));
    return scenes;
}

std::optional<NimboPlusScene> nimboPlusSceneFromRaw(qint64 raw)
{
    // Tested as 64 bits before the cast, so a large stored number can't be narrowed into a valid
    // scene: 14 gives neige, 15 and -1 give nothing.
    if (raw < 0 || raw >= kNimboPlusSceneCount)
        return std::nullopt;
    return NimboPlusScene(raw);
}

QString displayName(NimboPlusScene scene)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // scene without a name.
    switch (scene) {
    case NimboPlusScene::brume: return QStringLiteral("Brume");
    case NimboPlusScene::aurore: return QStringLiteral("Aurore");
    case NimboPlusScene::maille: return QStringLiteral("Maille");
    case NimboPlusScene::flux: return QStringLiteral("Flux");
    case NimboPlusScene::plasma: return QStringLiteral("Plasma");
    case NimboPlusScene::relief: return QStringLiteral("Relief");
    case NimboPlusScene::vagues: return QStringLiteral("Vagues");
    case NimboPlusScene::lave: return QStringLiteral("Lave");
    case NimboPlusScene::bandes: return QStringLiteral("Bandes");
    case NimboPlusScene::fumee: return QStringLiteral("Fumée");
    case NimboPlusScene::soie: return QStringLiteral("Soie");
    case NimboPlusScene::degrade: return QStringLiteral("Dégradé");
    case NimboPlusScene::bulles: return QStringLiteral("Bulles");
    case NimboPlusScene::pluie: return QStringLiteral("Pluie");
    case NimboPlusScene::neige: return QStringLiteral("Neige");
    }
    // Reached only by a value cast from outside the enumerators; the name is then a null string.
    return {};
}

SceneFamily family(NimboPlusScene scene)
{
    switch (scene) {
    case NimboPlusScene::maille:
    case NimboPlusScene::bandes: return SceneFamily::geometry;
    case NimboPlusScene::flux:
    case NimboPlusScene::plasma:
    case NimboPlusScene::relief:
    case NimboPlusScene::vagues:
    case NimboPlusScene::lave: return SceneFamily::fluid;
    case NimboPlusScene::pluie:
    case NimboPlusScene::neige: return SceneFamily::weather;
    // Takes brume, aurore, fumee, soie, degrade and bulles. A new scene lands here too without any
    // warning, so it needs a case above if its motif should be another.
    default: return SceneFamily::atmosphere;
    }
}

QString title(SceneFamily family)
{
    // The literals are also the lookup keys in the "NimboPlus" context: changing one here loses
    // its translations until the catalogue follows.
    switch (family) {
    case SceneFamily::atmosphere: return QCoreApplication::translate("NimboPlus", "Atmosphère");
    case SceneFamily::geometry: return QCoreApplication::translate("NimboPlus", "Géométrie");
    case SceneFamily::fluid: return QCoreApplication::translate("NimboPlus", "Fluide");
    case SceneFamily::weather: return QCoreApplication::translate("NimboPlus", "Météo");
    }
    return {};
}

std::optional<qint64> NimboPlusPalette::parseHex(const QString& text)
{
    // Spaces, tabs and the other space separators go; line breaks stay and make the text fail.
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Separator_Space doesn't cover the tab, which is a control character, hence its separate
    // test.
    const auto horizontal = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    while (begin < end && horizontal(text.at(begin)))
        ++begin;
    while (end > begin && horizontal(text.at(end - 1)))
        --end;
    // A view into text, so nothing is copied. White space after the "#" is not trimmed and fails
    // the length test below.
    QStringView digits = QStringView(text).mid(begin, end - begin);
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    // Counted once a single "#" is gone: "##E0E2DB" still has seven characters and "#FFF" has
    // three, so both fail. Six digits also keep the value within 0xFFFFFF.
    if (digits.size() != 6)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        // isDigit also accepts the digits of other scripts, for which subtracting '0' would give a
        // wrong number, so only ASCII ones pass.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : c >= u'a' && c <= u'f'          ? c.unicode() - 'a' + 10
                          : c >= u'A' && c <= u'F'          ? c.unicode() - 'A' + 10
                                                            : -1;
        if (digit < 0)
            return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "1E6E7E" starts with 1, then 1 * 16 +
        // 14 = 30, which is 0x1E.
        value = value * 16 + digit;
    }
    return value;
}

NimboPlusPalette NimboPlusPalette::fromHex(const QString& name, const QStringList& hex)
{
    NimboPlusPalette palette{name, {}};
    for (const QString& text : hex) {
        // Tests whether there is a colour, not what its value is, so black (0) is kept.
        if (const std::optional<qint64> color = parseHex(text))
            palette.colors.append(*color);
    }
    return palette;
}

const QList<NimboPlusPalette>& NimboPlusPalette::all()
{
    // Initialised once, even when several threads make the first call, and kept to the program's
    // end, so callers may hold on to the returned reference.
    static const QList<NimboPlusPalette> table = [] {
        struct Row {
            const char* name;
            // Each row needs its five colours: a missing one would be a null pointer, which
            // becomes an empty string that parseHex refuses, leaving a shorter palette.
            const char* hex[5];
        };
        static constexpr Row rows[] = {
            {"Silver Sage", {"#E0E2DB", "#D2D4C8", "#B8BDB5", "#889696", "#5F7470"}},
            {"Aurore boréale", {"#E6FBF3", "#B6F0DC", "#6FD6C0", "#2FB6A6", "#1E6E7E"}},
            {"Bleu industriel", {"#E6EAF0", "#C2CCDA", "#8FA3BF", "#53708F", "#2E4257"}},
            {"Crépuscule", {"#F7D9C4", "#E7A89B", "#C76B98", "#6D4A8F", "#2E2A57"}},
            {"Lavande", {"#EDE7F6", "#D1C4E9", "#B39DDB", "#9575CD", "#673AB7"}},
            {"Corail", {"#FDE7DD", "#F7C5AE", "#EF9A7E", "#E2674E", "#B23A2E"}},
            {"Forêt", {"#E3ECE2", "#C2D4BE", "#94B58C", "#5E8A5A", "#356135"}},
            {"Sorbet", {"#FFF0D9", "#FFD3A5", "#FCA17D", "#DA627D", "#9A348E"}},
            {"Océan", {"#EAF6F6", "#B8E0E0", "#7FC6C6", "#3E9CAB", "#216477"}},
            {"Crayon", {"#F2D7A0", "#F09A5A", "#E2604E", "#4C9BDE", "#46B97E"}},
            {"Sakura", {"#F9E3EC", "#F3C0D4", "#E89BB8", "#D96A93", "#A33E66"}},
            {"Agrumes", {"#FFF6D5", "#FFE08A", "#FFB740", "#FF8C42", "#E0592A"}},
            {"Vaporwave", {"#F8E1F4", "#F3B0E0", "#C499F2", "#8A6FE8", "#5A4FCF"}},
            {"Terre cuite", {"#F3E1D2", "#E3B7A0", "#C98A6E", "#A45F45", "#6E3B2A"}},
            {"Menthe", {"#EAF8F0", "#C2EBD7", "#8FD9B6", "#56BE8E", "#2C8A63"}},
            {"Rubis", {"#F7DCE0", "#EEA0AB", "#DE5C6E", "#B82E45", "#7A152B"}},
            {"Sable", {"#F6ECD6", "#E9D2A6", "#D6B16E", "#B98A45", "#8A5E2A"}},
            {"Nuit étoilée", {"#D7E3FF", "#8FA8E0", "#4E5FAE", "#2B2F6B", "#12132E"}},
            {"Émeraude", {"#E3F5EC", "#A9E0C4", "#5FC79A", "#1FA875", "#0B6E4F"}},
            {"Glacier", {"#EAF6FB", "#C2E5F2", "#8FCDE6", "#4FA3CC", "#2A6E91"}},
            {"Automne", {"#F7E6C9", "#E8B96B", "#D98A3D", "#B3552A", "#7A2E1E"}},
            {"Néon nuit", {"#0B0B16", "#1E1B3A", "#6D28D9", "#EC4899", "#22D3EE"}},
            {"Pêche", {"#FFF1E6", "#FFD9BE", "#FFB38A", "#F98866", "#D9594C"}},
            {"Indigo", {"#E7E9F5", "#BCC2E8", "#8088CE", "#4A4F93", "#262A5C"}},
            {"Mojito", {"#F1FAE5", "#CDEBA6", "#9CD66A", "#5FA63C", "#356B22"}},
            {"Cacao", {"#F3E9E1", "#D9BBA6", "#B68A6E", "#855A40", "#4A2E1F"}},
            {"Mer Égée", {"#EAF7FB", "#B7E2EE", "#6FC2DA", "#2E8FB5", "#14566F"}},
            {"Tropical", {"#FFF6D8", "#FFD56B", "#4ECB8E", "#1FA0A6", "#195B7E"}},
            {"Myrtille", {"#EFE9F4", "#CBB8E0", "#9778C2", "#5E3D93", "#32184F"}},
            {"Or rose", {"#FCEDE9", "#F3CDC4", "#E2A597", "#C57863", "#944B3B"}},
            {"Pistache", {"#F3F6E2", "#D7E2A6", "#B1C96E", "#80994A", "#4E632B"}},
            {"Améthyste", {"#F1EAFB", "#D3BCF0", "#AE86E2", "#7E4ECB", "#4A1E8F"}},
            {"Cuivre", {"#FBEEE0", "#EFC79E", "#DC9A5E", "#B66A33", "#7A3F1C"}},
            {"Ardoise", {"#ECEFF1", "#C4CDD3", "#90A0AA", "#586870", "#2E3A40"}},
            {"Flamant", {"#FFEDF2", "#FFC3D6", "#FB8FB3", "#E85688", "#AE2A5C"}},
            {"Jade", {"#E6F5EF", "#B3E0CE", "#6FC3A4", "#2E9670", "#135743"}},
            {"Caramel", {"#FBF0DD", "#F0CE94", "#DFA64F", "#B9772A", "#7C4A18"}},
            {"Pervenche", {"#EDF0FC", "#C6CFF4", "#93A4E6", "#5A6FCB", "#303E91"}},
            {"Mangue", {"#FFF7DB", "#FFE08A", "#FFBA3E", "#F38B1C", "#C85A14"}},
            {"Lilas givré", {"#F6F0FA", "#DDCBEC", "#BFA0DA", "#9670BE", "#624089"}},
            {"Forêt profonde", {"#E5EFE6", "#B6D2BA", "#77A87F", "#40724B", "#1E3D27"}},
            {"Brume rosée", {"#FBF2F4", "#EDD6DC", "#D6A9B6", "#B07A8C", "#744A5B"}},
            {"Récif", {"#EAFBF7", "#B7ECDD", "#6FD0BC", "#2E9C97", "#125E66"}},
            {"Tournesol", {"#FFF8D6", "#FCE08C", "#F4B53C", "#D97A2B", "#7E4A1E"}},
        };
        QList<NimboPlusPalette> palettes;
        palettes.reserve(std::size(rows));
        for (const Row& row : rows) {
            QStringList hex;
            for (const char* colour : row.hex)
                hex.append(QString::fromLatin1(colour));
            // The names hold accented letters and are read as UTF-8; the hex strings are plain
            // ASCII, for which Latin-1 is enough.
            palettes.append(fromHex(QString::fromUtf8(row.name), hex));
        }
        return palettes;
    }();
    return table;
}

QColor swatchColor(qint64 rgb)
{
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x5F7470 gives 95, 116, 112.
    return QColor::fromRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Worked out anew from colors at each call; an empty palette gives an empty list, for which the
// painters have their own cases.
QList<QColor> NimboPlusPalette::swatches() const
{
    QList<QColor> colours;
    colours.reserve(colors.size());
    for (qint64 rgb : colors)
        colours.append(swatchColor(rgb));
    return colours;
}

} // namespace zarn
