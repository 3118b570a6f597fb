<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l'écran.</source>
        <translation>At the edge of the screen.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Space</translation>
    </message>
    <message>
        <source>, ou le curseur contre le bord bas</source>
        <translation>, or the pointer against the bottom edge</translation>
    </message>
    <message>
        <source>Bienvenue et autorisations…</source>
        <translation>Welcome and permissions…</translation>
    </message>
    <message>
        <source>Ce que le système doit accorder à Zarn+</source>
        <translation>What the system must grant Zarn+</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Le bord où Zarn+ se pose</source>
        <translation>The edge where Zarn+ sits</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Zarn+ redémarre dans la langue choisie</source>
        <translation>Zarn+ restarts in the chosen language</translation>
    </message>
    <message>
        <source>Automatique (la langue du système)</source>
        <translation>Automatic (the system language)</translation>
    </message>
    <message>
        <source>Ouvrir au démarrage</source>
        <translation>Open at login</translation>
    </message>
    <message>
        <source>Depuis une copie installée seulement</source>
        <translation>From an installed copy only</translation>
    </message>
    <message>
        <source>À autoriser dans les Paramètres</source>
        <translation>To allow in Settings</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>Zarn+ comes back by itself after a restart</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour…</source>
        <translation>Check for updates…</translation>
    </message>
    <message>
        <source>Quitter %1</source>
        <translation>Quit %1</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1</source>
        <translation>Install update %1</translation>
    </message>
    <message>
        <source>Téléchargement en cours · elle s'installera aussitôt</source>
        <translation>Downloading · it will install right away</translation>
    </message>
    <message>
        <source>Zarn+ se relance aussitôt</source>
        <translation>Zarn+ relaunches right away</translation>
    </message>
    <message>
        <source>Installation de la mise à jour %1…</source>
        <translation>Installing update %1…</translation>
    </message>
    <message>
        <source>Zarn+ va se relancer</source>
        <translation>Zarn+ will relaunch</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1…</source>
        <translation>Install update %1…</translation>
    </message>
    <message>
        <source>Dans la fenêtre de mise à jour</source>
        <translation>In the update window</translation>
    </message>
    <message>
        <source>Réessayer la mise à jour %1</source>
        <translation>Retry update %1</translation>
    </message>
    <message>
        <source>Le premier essai n'a pas abouti</source>
        <translation>The first attempt did not succeed</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Download Zarn+ %1</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>From %1</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>It holds %n task.</numerusform>
            <numerusform>It holds %n tasks.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Le système ne demande aucune autorisation pour piloter un lecteur : il n&apos;y a rien à régler.</source>
        <translation>Nothing on this desktop grants or refuses control of a player: there is nothing to set.</translation>
    </message>
</context>
<context>
    <name>FaceLock</name>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message numerus="yes">
        <source>Visage %n</source>
        <translation>
            <numerusform>Face %n</numerusform>
            <numerusform>Face %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon visage</source>
        <translation>My face</translation>
    </message>
</context>
</TS>
