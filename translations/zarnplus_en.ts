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
<context>
    <name>zarn::OnboardingWindowController</name>
    <message>
        <source>Bienvenue dans Zarn+</source>
        <translation>Welcome to Zarn+</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingFlow</name>
    <message>
        <source>Dans la fenêtre qui s'ouvre : retirez Zarn+ s'il y figure déjà, puis glissez-y l'application révélée dans le gestionnaire de fichiers.</source>
        <translation>In the window that opens: remove Zarn+ if it is already listed, then drag in the application shown in the file manager.</translation>
    </message>
    <message>
        <source>Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s'ouvre.</source>
        <translation>The system has already answered this question: tick Zarn+ in the pane that opens.</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Get started</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>LanguagePage</name>
    <message>
        <source>Votre langue</source>
        <translation>Your language</translation>
    </message>
    <message>
        <source>Vous pourrez la changer à tout moment, depuis la page Compte.</source>
        <translation>You can change it at any time from the Account page.</translation>
    </message>
</context>
<context>
    <name>WhatItIsPage</name>
    <message>
        <source>Musique</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Nimbo+</source>
        <translation>Nimbo+</translation>
    </message>
    <message>
        <source>Safari</source>
        <translation>Safari</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>Recents</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>Dictionary</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Au bord de l'écran.</source>
        <translation>At the edge of the screen.</translation>
    </message>
    <message>
        <source>Votre musique, vos messages, votre agenda et votre bureau :
tout ce qu'on va chercher dix fois par jour,
sans quitter des yeux ce qu'on fait.</source>
        <translation>Your music, your messages, your agenda and your desk:
everything you reach for ten times a day,
without taking your eyes off what you are doing.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n'en sort jamais.</source>
        <translation>What Zarn+ reads on this computer (messages, agenda, clipboard) never leaves it.</translation>
    </message>
</context>
<context>
    <name>FeaturesPage</name>
    <message>
        <source>La musique au bord</source>
        <translation>Music at the edge</translation>
    </message>
    <message>
        <source>Le morceau en cours vit dans le notch. Pause, suivant, sans fenêtre.</source>
        <translation>The current track lives in the notch. Pause, next, no window.</translation>
    </message>
    <message>
        <source>Répondre d'un geste</source>
        <translation>Reply in one gesture</translation>
    </message>
    <message>
        <source>Vos derniers messages, et la réponse part sans ouvrir Messages.</source>
        <translation>Your latest messages, and the reply goes without opening Messages.</translation>
    </message>
    <message>
        <source>Tout se retrouve</source>
        <translation>Everything turns up</translation>
    </message>
    <message>
        <source>Une recherche qui traverse le copié, le déposé, le reçu et l'agenda.</source>
        <translation>One search across what you copied, dropped, received and scheduled.</translation>
    </message>
    <message>
        <source>Rien n'est perdu</source>
        <translation>Nothing is lost</translation>
    </message>
    <message>
        <source>Presse-papiers et étagère : ce qu'on copie ou dépose se retrouve.</source>
        <translation>Clipboard and shelf: what you copy or drop can be found again.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ vous épargne</source>
        <translation>What Zarn+ saves you</translation>
    </message>
    <message>
        <source>Quatre gestes qu'on fait dix fois par jour, ramenés au bord de l'écran.</source>
        <translation>Four things you do ten times a day, brought to the edge of the screen.</translation>
    </message>
</context>
<context>
    <name>HowItWorksPage</name>
    <message>
        <source>Un geste, rien d'autre</source>
        <translation>One gesture, nothing else</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l'écran.
Zarn+ sort du petit trait noir. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Push your pointer against the edge of the screen.
Zarn+ comes out of the thin black line. Move away and it goes back.
Bottom or top, as you like — change the edge in the Zarn+ menu.</translation>
    </message>
    <message>
        <source>Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.</source>
        <translation>Zarn+ lives in the notification area. No icon in the taskbar.</translation>
    </message>
</context>
<context>
    <name>PermissionsPage</name>
    <message>
        <source>Quelques autorisations</source>
        <translation>A few permissions</translation>
    </message>
    <message>
        <source>Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n'envoie rien nulle part. Tout ce qu'il lit reste sur cet ordinateur.</source>
        <translation>Grant everything now, once and for all: Zarn+ won't ask again while you work. Nothing is sent anywhere. Everything it reads stays on this computer.</translation>
    </message>
    <message>
        <source>Demande en cours…</source>
        <translation>Asking…</translation>
    </message>
    <message>
        <source>Tout autoriser</source>
        <translation>Allow all</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Accordé.</source>
        <translation>Granted.</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>Tout est prêt</source>
        <translation>All set</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou frappez </source>
        <translation>Push the pointer against the edge, or press </translation>
    </message>
    <message>
        <source>Alt + Espace</source>
        <translation>Alt + Space</translation>
    </message>
    <message>
        <source>. Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.</source>
        <translation>. Zarn+ lives in the notification area, with no icon in the taskbar.</translation>
    </message>
</context>
</TS>
