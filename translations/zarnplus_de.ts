<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l'écran.</source>
        <translation>Am Bildschirmrand.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Leertaste</translation>
    </message>
    <message>
        <source>, ou le curseur contre le bord bas</source>
        <translation>, oder der Zeiger gegen den unteren Rand</translation>
    </message>
    <message>
        <source>Bienvenue et autorisations…</source>
        <translation>Willkommen und Berechtigungen…</translation>
    </message>
    <message>
        <source>Ce que le système doit accorder à Zarn+</source>
        <translation>Was das System Zarn+ erlauben muss</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Le bord où Zarn+ se pose</source>
        <translation>Der Rand, an dem Zarn+ sitzt</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Zarn+ redémarre dans la langue choisie</source>
        <translation>Zarn+ startet in der gewählten Sprache neu</translation>
    </message>
    <message>
        <source>Automatique (la langue du système)</source>
        <translation>Automatisch (die Systemsprache)</translation>
    </message>
    <message>
        <source>Ouvrir au démarrage</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>Depuis une copie installée seulement</source>
        <translation>Nur aus einer installierten Kopie</translation>
    </message>
    <message>
        <source>À autoriser dans les Paramètres</source>
        <translation>In den Einstellungen zu erlauben</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>Zarn+ kommt nach einem Neustart von selbst zurück</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>Quitter %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1</source>
        <translation>Update %1 installieren</translation>
    </message>
    <message>
        <source>Téléchargement en cours · elle s'installera aussitôt</source>
        <translation>Wird geladen · es wird sofort installiert</translation>
    </message>
    <message>
        <source>Zarn+ se relance aussitôt</source>
        <translation>Zarn+ startet sofort neu</translation>
    </message>
    <message>
        <source>Installation de la mise à jour %1…</source>
        <translation>Update %1 wird installiert…</translation>
    </message>
    <message>
        <source>Zarn+ va se relancer</source>
        <translation>Zarn+ startet gleich neu</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1…</source>
        <translation>Update %1 installieren…</translation>
    </message>
    <message>
        <source>Dans la fenêtre de mise à jour</source>
        <translation>Im Update-Fenster</translation>
    </message>
    <message>
        <source>Réessayer la mise à jour %1</source>
        <translation>Update %1 erneut versuchen</translation>
    </message>
    <message>
        <source>Le premier essai n'a pas abouti</source>
        <translation>Der erste Versuch ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Zarn+ %1 laden</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>Von %1</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>Sie enthält %n Aufgabe.</numerusform>
            <numerusform>Sie enthält %n Aufgaben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Le système ne demande aucune autorisation pour piloter un lecteur : il n&apos;y a rien à régler.</source>
        <translation>Auf diesem Desktop wird die Steuerung eines Players weder erlaubt noch verweigert: Es gibt nichts einzustellen.</translation>
    </message>
</context>
<context>
    <name>FaceLock</name>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message numerus="yes">
        <source>Visage %n</source>
        <translation>
            <numerusform>Gesicht %n</numerusform>
            <numerusform>Gesicht %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon visage</source>
        <translation>Mein Gesicht</translation>
    </message>
</context>
</TS>
