import QtQuick
import Zarn.Ui

// Every shared component in its states, on the panel's dark surface.
Item {
    id: root
    width: 820
    height: 620

    component Caption: Text {
        font: Fonts.system(10)
        color: PanelPalette.tertiaryText
    }

    Column {
        x: 20
        y: 20
        spacing: 16

        Row {
            spacing: 18
            Column { spacing: 4; Caption { text: "off" } ZarnSwitch {} }
            Column { spacing: 4; Caption { text: "on" } ZarnSwitch { isOn: true } }
            Column { spacing: 4; Caption { text: "pressed" } ZarnSwitch { isOn: true; isPressed: true } }
            Column { spacing: 4; Caption { text: "disabled" } ZarnSwitch { isEnabled: false } }
            Column {
                spacing: 4
                Caption { text: "source switch (slim, regular)" }
                Row {
                    spacing: 10
                    SourceSwitch {
                        isSlim: true
                        sources: ["spotify", "music"]
                        selection: "music"
                        face: function(s) { return { app: null, symbol: s === "spotify" ? "waveform" : "music.note", name: s } }
                    }
                    SourceSwitch {
                        sources: ["imessage", "whatsapp", "mail"]
                        selection: "imessage"
                        face: function(s) { return { app: s === "whatsapp" ? { name: "WhatsApp", path: "", isInstalled: false } : null,
                                                     symbol: s === "mail" ? "envelope" : "message.fill", name: s } }
                    }
                    SourceSwitch { sources: ["a", "b"]; selection: "none" }
                }
            }
        }

        Row {
            spacing: 18
            Column {
                spacing: 6
                width: 220
                Caption { text: "stat bars: -0.2, 0.35, 1.7" }
                StatBar { width: 200; fraction: -0.2 }
                StatBar { width: 200; fraction: 0.35 }
                StatBar { width: 200; fraction: 1.7 }
            }
            Column {
                spacing: 6
                Caption { text: "search field" }
                SearchField { width: 220; placeholder: "Rechercher" }
                SearchField { width: 220; text: "Réunion d'équipe" }
            }
            Column {
                spacing: 6
                Caption { text: "symbols, one unknown" }
                Row {
                    spacing: 8
                    Repeater {
                        model: ["magnifyingglass", "xmark.circle.fill", "checkmark", "gear", "waveform", "cloud.sun.fill",
                                "calendar", "trash", "pin.fill", "no.such.symbol"]
                        Symbol { required property string modelData; name: modelData; size: 16 }
                    }
                }
            }
        }

        Row {
            spacing: 18
            Column {
                spacing: 6
                width: 240
                Caption { text: "text buttons: normal, destructive" }
                ZarnTextButton { width: 240; title: "Ouvrir les Réglages"; symbolName: "gear" }
                ZarnTextButton { width: 240; title: "Supprimer la liste"; symbolName: "trash"; isDestructive: true }
                Caption { text: "summary headers" }
                SummaryHeader {
                    width: 240
                    title: "Lecture en cours"
                    leading: Component { AppGlyph { moduleID: "spotify"; fallback: "waveform"; size: 16 } }
                    trailing: Component { Caption { text: "3 min" } }
                }
                SummaryHeader { width: 240; trailing: Component { Caption { text: "no title" } } }
            }
            Column {
                spacing: 6
                width: 250
                Caption { text: "widget controls" }
                Row {
                    spacing: 6
                    WidgetRoundButton { symbol: "chevron.left" }
                    WidgetRoundButton { symbol: "plus" }
                    WidgetRoundButton { symbol: "chevron.right"; isEnabled: false }
                }
                WidgetSegmented { options: [{ value: 1, label: "Lundi" }, { value: 0, label: "Dimanche" }]; selection: 1 }
                WidgetSegmented { options: [{ value: "c", label: "°C" }, { value: "f", label: "°F" }]; selection: "k" }
                WidgetSectionTitle { text: "RÉGLAGES" }
                WidgetSettingRow { width: 250; title: "Afficher les évènements"; ZarnSwitch { isOn: true; scale: 0.8 } }
            }
            Column {
                spacing: 6
                Caption { text: "app icons and glyphs" }
                Row {
                    spacing: 8
                    AppIcon { size: 40; app: ({ name: "WhatsApp", path: "", isInstalled: false }) }
                    AppIcon { size: 40; app: ({ name: "Spotify", path: "", isInstalled: false }) }
                    AppIcon { size: 40; app: ({ name: "Mail", path: "", isInstalled: false }) }
                    AppGlyph { moduleID: "clipboard"; fallback: "doc.on.clipboard"; size: 40 }
                }
                Caption { text: "marks" }
                Row {
                    spacing: 12
                    GoogleMark { width: 36; height: 36 }
                    ZarnWordmark { size: 28 }
                }
                FigureText { text: "12:45"; value: 765; font: Fonts.system(22, Font.DemiBold) }
            }
        }

        Row {
            spacing: 18
            Column {
                spacing: 4
                Caption { text: "continuous corners: 9, 14, capsule; per-corner" }
                Row {
                    spacing: 10
                    ContinuousRect { width: 120; height: 60; radius: 9; color: PanelPalette.surfaceRaised; borderColor: PanelPalette.outline; borderWidth: 1 }
                    ContinuousRect { width: 120; height: 60; radius: 14; fillGradient: PanelPalette.panelGlow }
                    ContinuousRect { width: 120; height: 40; capsule: true; color: PanelPalette.white13 }
                    ContinuousRect { width: 80; height: 60; radius: 0; topLeftRadius: 20; bottomRightRadius: 20; color: PanelPalette.surfaceRaised }
                }
            }
            Column {
                spacing: 4
                Caption { text: "sheen mid-sweep, glow" }
                Row {
                    spacing: 10
                    ContinuousRect {
                        width: 140; height: 60; radius: 14; color: PanelPalette.surface
                        OneShotSheen { anchors.fill: parent; progress: 0.45 }
                    }
                    ContinuousRect {
                        width: 140; height: 60; radius: 14; color: PanelPalette.surface
                        GlowLayer { anchors.fill: parent; center: Qt.point(20, 15); glowRadius: 110; intensity: 0.2; cornerRadius: 14 }
                    }
                }
            }
        }
    }
}
