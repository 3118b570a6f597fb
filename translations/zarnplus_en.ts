<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Account</name>
    <message>
        <source>Synchronisé</source>
        <translation>Synced</translation>
    </message>
    <message>
        <source>Déconnecté</source>
        <translation>Signed out</translation>
    </message>
    <message>
        <source>Jamais synchronisé</source>
        <translation>Never synced</translation>
    </message>
    <message>
        <source>Créer le compte</source>
        <translation>Create account</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>J&apos;ai déjà un compte</source>
        <translation>I have an account</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Signed in</translation>
    </message>
    <message>
        <source>Compte créé</source>
        <translation>Account created</translation>
    </message>
    <message>
        <source>Une erreur est survenue</source>
        <translation>Something went wrong</translation>
    </message>
    <message>
        <source>Synchronisation impossible</source>
        <translation>Sync failed</translation>
    </message>
    <message>
        <source>Synchronisé %1</source>
        <translation>Synced %1</translation>
    </message>
</context>
<context>
    <name>AnswerBlock</name>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ouvrir dans Dictionnaire</source>
        <translation>Open in Dictionary</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>ce n&apos;est pas un flux RSS</source>
        <translation>it is not an RSS feed</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>document vide</source>
        <translation>empty document</translation>
    </message>
</context>
<context>
    <name>AppleNotesComposer</name>
    <message>
        <source>Nouvelle note…</source>
        <translation>New note…</translation>
    </message>
</context>
<context>
    <name>AppleNotesDetail</name>
    <message>
        <source>Automatisation refusée</source>
        <translation>Automation denied</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de lire vos notes. Autorisez-le dans les Paramètres.</source>
        <translation>The system prevents Zarn+ from reading your notes. Allow it in Settings.</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Filtrer les notes</source>
        <translation>Filter notes</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>No notes</translation>
    </message>
    <message>
        <source>Aucune note ne correspond.</source>
        <translation>No notes match.</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut ni lire ni écrire de notes</source>
        <translation>This computer can&apos;t read or write notes</translation>
    </message>
    <message>
        <source>Connexion à Gnote…</source>
        <translation>Connecting to Gnote…</translation>
    </message>
    <message>
        <source>Gnote s&apos;ouvre en coulisse : vos notes arrivent.</source>
        <translation>Gnote is opening in the background: your notes are on their way.</translation>
    </message>
    <message>
        <source>Écrivez-en une ci-dessus : elle ira dans Gnote.</source>
        <translation>Write one above: it will go into Gnote.</translation>
    </message>
</context>
<context>
    <name>Appointment</name>
    <message>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>ended</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>now</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>in %1 min</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>in %1 h</translation>
    </message>
</context>
<context>
    <name>AppointmentRow</name>
    <message>
        <source>· en cours</source>
        <translation>· in progress</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>Open in Calendar</translation>
    </message>
</context>
<context>
    <name>ArrangeBadge</name>
    <message>
        <source>Retirer de l&apos;accueil</source>
        <translation>Remove from home</translation>
    </message>
    <message>
        <source>Choisir une carte pour cette place</source>
        <translation>Choose a card for this spot</translation>
    </message>
    <message>
        <source>Remettre sur l&apos;accueil</source>
        <translation>Put back on home</translation>
    </message>
</context>
<context>
    <name>ArrangeBar</name>
    <message>
        <source>Glissez pour ranger, « − » pour retirer.</source>
        <translation>Drag to arrange, “−” to remove.</translation>
    </message>
    <message>
        <source>Glissez pour ranger.</source>
        <translation>Drag to arrange.</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte avec « − ».</source>
        <translation>First remove a card with “−”.</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte.</source>
        <translation>First remove a card.</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Tout remettre</source>
        <translation>Restore all</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>AttachmentFileRow</name>
    <message>
        <source>Pièce jointe %1, cliquer pour ouvrir</source>
        <translation>Attachment %1, click to open</translation>
    </message>
</context>
<context>
    <name>AttachmentView</name>
    <message>
        <source>Photo, cliquer pour ouvrir</source>
        <translation>Photo, click to open</translation>
    </message>
    <message>
        <source>Pièce jointe indisponible</source>
        <translation>Attachment unavailable</translation>
    </message>
</context>
<context>
    <name>BackChevron</name>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>Calendar</name>
    <message>
        <source>· %1</source>
        <translation>· %1</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Plus rien aujourd&apos;hui</source>
        <translation>Nothing more today</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda.</source>
        <translation>Zarn+ can only add to your calendar.</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour voir vos rendez-vous ici.</source>
        <translation>The system gave it “Add only”. Switch it to “Full access” to see your appointments here.</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à votre agenda.</source>
        <translation>Zarn+ has no access to your calendar.</translation>
    </message>
    <message>
        <source>Rien n&apos;en sort : vos rendez-vous sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Nothing leaves: your appointments are read to be shown here, and nowhere else.</translation>
    </message>
    <message>
        <source>Agenda injoignable</source>
        <translation>Calendar unreachable</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>Unavailable</translation>
    </message>
    <message>
        <source>Injoignable</source>
        <translation>Unreachable</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : voici les rendez-vous lus avant.</source>
        <translation>The calendar service is not answering: these are the appointments read before.</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas.</source>
        <translation>The calendar service is not answering.</translation>
    </message>
    <message>
        <source>Vos agendas sont listés, mais le service qui lit leurs rendez-vous est injoignable. Ils s&apos;afficheront ici dès qu&apos;il répondra.</source>
        <translation>Your calendars are listed, but the service that reads their appointments cannot be reached. They will show here as soon as it answers.</translation>
    </message>
</context>
<context>
    <name>CalendarCard</name>
    <message>
        <source>Agenda</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>CalendarDetail</name>
    <message>
        <source>Plus rien aujourd&apos;hui.</source>
        <translation>Nothing more today.</translation>
    </message>
</context>
<context>
    <name>CityResultRow</name>
    <message>
        <source>Ajouter %1</source>
        <translation>Add %1</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>lien</source>
        <translation>link</translation>
    </message>
    <message>
        <source>%lld lignes</source>
        <translation>%lld lines</translation>
    </message>
    <message>
        <source>1 caractère</source>
        <translation>1 character</translation>
    </message>
    <message>
        <source>%lld caractères</source>
        <translation>%lld characters</translation>
    </message>
    <message>
        <source>Copiez quelque chose : ça apparaîtra ici.</source>
        <translation>Copy something: it will show up here.</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>Nothing matches “%@”</translation>
    </message>
</context>
<context>
    <name>ClipboardDetail</name>
    <message>
        <source>Rechercher</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Confirmer l&apos;effacement</source>
        <translation>Confirm clearing</translation>
    </message>
    <message>
        <source>Effacer l&apos;historique</source>
        <translation>Clear history</translation>
    </message>
</context>
<context>
    <name>ClipboardRow</name>
    <message>
        <source>Copié</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>ClipboardSummary</name>
    <message>
        <source>Copié</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Rien de copié</source>
        <translation>Nothing copied</translation>
    </message>
</context>
<context>
    <name>ClockSettingRow</name>
    <message>
        <source>Retirer %1</source>
        <translation>Remove %1</translation>
    </message>
</context>
<context>
    <name>Clocks</name>
    <message>
        <source>même heure</source>
        <translation>same time</translation>
    </message>
    <message>
        <source>%@%lld h</source>
        <translation>%@%lld h</translation>
    </message>
    <message>
        <source>%@%lld h %lld</source>
        <translation>%@%lld h %lld</translation>
    </message>
    <message>
        <source>Trois horloges au plus : retirez-en une pour en ajouter une autre.</source>
        <translation>Three clocks at most: remove one to add another.</translation>
    </message>
    <message>
        <source>Le nom d&apos;une ville, d&apos;un pays ou d&apos;un fuseau.</source>
        <translation>The name of a city, a country or a time zone.</translation>
    </message>
    <message>
        <source>Lecture des fuseaux…</source>
        <translation>Reading time zones…</translation>
    </message>
    <message>
        <source>Aucune ville à ce nom. Essayez son nom anglais, ou le pays.</source>
        <translation>No city by that name. Try its English name, or the country.</translation>
    </message>
</context>
<context>
    <name>ColorSampler</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas prélever de couleur dans cette session Wayland.</source>
        <translation>No desktop portal answers: Zarn+ can&apos;t pick a colour in this Wayland session.</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas prélever de couleur : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>This desktop&apos;s portal can&apos;t pick a colour: Zarn+ can&apos;t do it in this Wayland session.</translation>
    </message>
</context>
<context>
    <name>ContactsDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Allow</translation>
    </message>
</context>
<context>
    <name>ContactsSearchField</name>
    <message>
        <source>Rechercher un contact…</source>
        <translation>Search contacts…</translation>
    </message>
</context>
<context>
    <name>CopyLinkButton</name>
    <message>
        <source>Lien copié</source>
        <translation>Link copied</translation>
    </message>
    <message>
        <source>Copier le lien</source>
        <translation>Copy link</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>Décompte</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>j</source>
        <translation>d</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>C&apos;est aujourd&apos;hui</source>
        <translation>It&apos;s today</translation>
    </message>
    <message>
        <source>Choisissez un jour dans le mois.</source>
        <translation>Pick a day in the month.</translation>
    </message>
    <message>
        <source>Dans %lld j %lld h</source>
        <translation>In %lld d %lld h</translation>
    </message>
    <message>
        <source>Dans %lld h %lld min</source>
        <translation>In %lld h %lld min</translation>
    </message>
    <message>
        <source>Passé depuis %lld j</source>
        <translation>%lld d ago</translation>
    </message>
    <message>
        <source>%lld j</source>
        <translation>%lld d</translation>
    </message>
    <message>
        <source>%lld h</source>
        <translation>%lld h</translation>
    </message>
    <message>
        <source>%lld min</source>
        <translation>%lld min</translation>
    </message>
    <message>
        <source>Il y a %lld j</source>
        <translation>%lld d ago</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>Choisir une date</source>
        <translation>Choose a date</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Choose</translation>
    </message>
</context>
<context>
    <name>CountdownSettingsPage</name>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Vacances</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Une heure plus tôt</source>
        <translation>One hour earlier</translation>
    </message>
    <message>
        <source>Une heure plus tard</source>
        <translation>One hour later</translation>
    </message>
    <message>
        <source>Effacer la date</source>
        <translation>Clear the date</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>Next month</translation>
    </message>
</context>
<context>
    <name>CurrentTabHeader</name>
    <message>
        <source>Ajouter à la liste de lecture</source>
        <translation>Add to Reading List</translation>
    </message>
</context>
<context>
    <name>DaylightMark</name>
    <message>
        <source>Il fait jour</source>
        <translation>It&apos;s daytime</translation>
    </message>
    <message>
        <source>Il fait nuit</source>
        <translation>It&apos;s night</translation>
    </message>
</context>
<context>
    <name>DesktopFacilities</name>
    <message>
        <source>Le raccourci du bureau</source>
        <translation>The desktop&apos;s shortcut</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Le panneau s&apos;ouvre aussi depuis ce menu.</source>
        <translation>On this Wayland desktop, Zarn+ runs through XWayland: pushing the pointer against the edge opens the panel, but Alt+Space only answers while an X11 application has the keyboard. The panel also opens from this menu.</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Ailleurs, un raccourci clavier du bureau qui lance « zarnplus --toggle » l&apos;ouvre, comme le menu de Zarn+ dans la zone de notification.</source>
        <translation>On this Wayland desktop, Zarn+ runs through XWayland: pushing the pointer against the edge opens the panel, but Alt+Space only answers while an X11 application has the keyboard. Elsewhere, a desktop keyboard shortcut that runs “zarnplus --toggle” opens it, as does the Zarn+ menu in the notification area.</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>Copié</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>DictionaryDetail</name>
    <message>
        <source>sérendipité</source>
        <translation>serendipity</translation>
    </message>
    <message>
        <source>Un mot, un calcul, une conversion…</source>
        <translation>A word, a sum, a conversion…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Rien dans le dictionnaire</source>
        <translation>Nothing in the dictionary</translation>
    </message>
    <message>
        <source>Essayez</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Le serveur de dictionnaire ne répond pas</source>
        <translation>The dictionary server is not answering</translation>
    </message>
</context>
<context>
    <name>DropTarget</name>
    <message>
        <source>Ils resteront à portée sans être copiés.</source>
        <translation>They stay within reach without being copied.</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Release to drop</translation>
    </message>
    <message>
        <source>Déposez vos fichiers</source>
        <translation>Drop your files</translation>
    </message>
    <message>
        <source>Déposé</source>
        <translation>Dropped</translation>
    </message>
    <message>
        <source>%1 fichiers déposés</source>
        <translation>%1 files dropped</translation>
    </message>
</context>
<context>
    <name>FaceEnrollmentView</name>
    <message>
        <source>Portez ou retirez vos lunettes pendant cette nouvelle capture.</source>
        <translation>Put on or take off your glasses during this new capture.</translation>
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
    <message>
        <source>Pas assez d&apos;angles captés. Réessayez, en tournant lentement la tête.</source>
        <translation>Not enough angles captured. Try again, turning your head slowly.</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Le verrou est activé.</source>
        <translation>It&apos;s saved. The lock is on.</translation>
    </message>
    <message>
        <source>Placez votre visage devant la caméra.</source>
        <translation>Place your face in front of the camera.</translation>
    </message>
    <message>
        <source>Rapprochez-vous un peu.</source>
        <translation>Move a little closer.</translation>
    </message>
    <message>
        <source>Centrez votre visage.</source>
        <translation>Center your face.</translation>
    </message>
    <message>
        <source>Gardez les yeux ouverts.</source>
        <translation>Keep your eyes open.</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran, sans bouger…</source>
        <translation>Look at the screen, keep still…</translation>
    </message>
    <message>
        <source>Tournez lentement la tête, en cercle.</source>
        <translation>Turn your head slowly, in a circle.</translation>
    </message>
    <message>
        <source>Encore un peu…</source>
        <translation>Just a little more…</translation>
    </message>
    <message>
        <source>Apparence ajoutée</source>
        <translation>Appearance added</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>Add an appearance</translation>
    </message>
    <message>
        <source>Profil ajouté</source>
        <translation>Profile added</translation>
    </message>
    <message>
        <source>Nouveau profil de visage</source>
        <translation>New face profile</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Le système demande l&apos;accès à la caméra.</source>
        <translation>The system is asking for access to the camera.</translation>
    </message>
    <message>
        <source>La caméra démarre…</source>
        <translation>The camera is starting…</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Portez ou retirez vos lunettes pour ajouter l&apos;autre apparence.</source>
        <translation>It&apos;s saved. Put on or take off your glasses to add the other appearance.</translation>
    </message>
    <message>
        <source>C&apos;est enregistré.</source>
        <translation>It&apos;s saved.</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à la caméra.</source>
        <translation>Zarn+ has no access to the camera.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré. Elle est peut-être utilisée par une autre app.</source>
        <translation>The camera did not start. Another app may be using it.</translation>
    </message>
    <message>
        <source>Le visage n&apos;a pas pu être enregistré sur cet ordinateur.</source>
        <translation>The face could not be saved on this computer.</translation>
    </message>
    <message>
        <source>Angles : %1 sur %2</source>
        <translation>Angles: %1 of %2</translation>
    </message>
    <message>
        <source>Les périphériques vidéo refusent ce compte : ajoutez-le au groupe « video », puis rouvrez la session.</source>
        <translation>The video devices refuse this account: add it to the “video” group, then log in again.</translation>
    </message>
    <message>
        <source>déverrouiller le panneau</source>
        <translation>unlock the panel</translation>
    </message>
    <message numerus="yes">
        <source>Supprimer les %Ln profils ?</source>
        <translation>
            <numerusform>Delete the %Ln profile?</numerusform>
            <numerusform>Delete the %Ln profiles?</numerusform>
        </translation>
    </message>
    <message>
        <source>Toutes leurs empreintes sont effacées de cet ordinateur.</source>
        <translation>All their prints are erased from this computer.</translation>
    </message>
    <message>
        <source>Le verrou sera désactivé.</source>
        <translation>The lock will be turned off.</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <source>Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur.</source>
        <translation>Its prints, including those learned as you unlocked, are erased from this computer.</translation>
    </message>
    <message>
        <source>C&apos;est le dernier profil : le verrou sera désactivé.</source>
        <translation>This is the last profile: the lock will be turned off.</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Créé le %1</source>
        <translation>Created on %1</translation>
    </message>
    <message>
        <source>%L1 sur %L2</source>
        <translation>%L1 of %L2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln profils au maximum</source>
        <translation>
            <numerusform>%Ln profile at most</numerusform>
            <numerusform>%Ln profiles at most</numerusform>
        </translation>
    </message>
    <message>
        <source>Activé · pages choisies</source>
        <translation>On · chosen pages</translation>
    </message>
    <message>
        <source>Activé · tout le panneau</source>
        <translation>On · whole panel</translation>
    </message>
    <message>
        <source>Visage à réenregistrer</source>
        <translation>Face to record again</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Aucun profil de visage</source>
        <translation>No face profile</translation>
    </message>
    <message>
        <source>Tout le panneau</source>
        <translation>Whole panel</translation>
    </message>
    <message>
        <source>Pages choisies</source>
        <translation>Chosen pages</translation>
    </message>
    <message>
        <source>Aussitôt</source>
        <translation>Immediately</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>Aucun visage détecté.</source>
        <translation>No face detected.</translation>
    </message>
    <message>
        <source>Visage non reconnu.</source>
        <translation>Face not recognized.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré.</source>
        <translation>The camera did not start.</translation>
    </message>
    <message>
        <source>Aucun visage enregistré sur cet ordinateur.</source>
        <translation>No face recorded on this computer.</translation>
    </message>
    <message>
        <source>Recherche de votre visage…</source>
        <translation>Looking for your face…</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Déverrouillé</source>
        <translation>Unlocked</translation>
    </message>
    <message>
        <source>Saisissez le mot de passe de votre session.</source>
        <translation>Enter your session password.</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran pour déverrouiller.</source>
        <translation>Look at the screen to unlock.</translation>
    </message>
    <message>
        <source>Zarn+ est déverrouillé</source>
        <translation>Zarn+ is unlocked</translation>
    </message>
    <message>
        <source>Zarn+ est verrouillé</source>
        <translation>Zarn+ is locked</translation>
    </message>
    <message>
        <source>Reconnu : %1</source>
        <translation>Recognized: %1</translation>
    </message>
    <message>
        <source>%1 est déverrouillé</source>
        <translation>%1 is unlocked</translation>
    </message>
    <message>
        <source>%1 est verrouillé</source>
        <translation>%1 is locked</translation>
    </message>
    <message>
        <source>aucune caméra détectée</source>
        <translation>no camera detected</translation>
    </message>
    <message>
        <source>module d&apos;analyse introuvable</source>
        <translation>analysis module not found</translation>
    </message>
    <message>
        <source>module d&apos;analyse illisible</source>
        <translation>unreadable analysis module</translation>
    </message>
    <message>
        <source>modèle introuvable</source>
        <translation>model not found</translation>
    </message>
    <message>
        <source>modèle illisible</source>
        <translation>unreadable model</translation>
    </message>
    <message>
        <source>accès à la caméra refusé</source>
        <translation>camera access refused</translation>
    </message>
    <message>
        <source>module de la caméra introuvable</source>
        <translation>camera module not found</translation>
    </message>
    <message>
        <source>module de la caméra illisible</source>
        <translation>unreadable camera module</translation>
    </message>
    <message>
        <source>un périphérique vidéo refuse ce compte (ajoutez-le au groupe « video », puis rouvrez la session)</source>
        <translation>a video device refuses this account (add it to the “video” group, then log in again)</translation>
    </message>
    <message>
        <source>Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts.</source>
        <translation>Your eyes looked closed in most of the frames. Try again, keeping them wide open.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré : %1.</source>
        <translation>The camera did not start: %1.</translation>
    </message>
    <message>
        <source>fichier introuvable : %1</source>
        <translation>file not found: %1</translation>
    </message>
    <message>
        <source>image illisible : %1</source>
        <translation>unreadable image: %1</translation>
    </message>
    <message>
        <source>vidéo illisible : %1</source>
        <translation>unreadable video: %1</translation>
    </message>
    <message>
        <source>pas d’image dans : %1</source>
        <translation>no picture in: %1</translation>
    </message>
    <message>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>Incorrect password. Try again.</translation>
    </message>
    <message>
        <source>Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau.</source>
        <translation>The recorded faces can no longer be recognized: record them again.</translation>
    </message>
    <message>
        <source>À réenregistrer</source>
        <translation>To record again</translation>
    </message>
    <message>
        <source>Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) pour être mieux reconnu.</source>
        <translation>This capture is a little thin. Add another appearance (glasses, other light) to be recognised better.</translation>
    </message>
</context>
<context>
    <name>FaceLockAccountRow</name>
    <message>
        <source>Verrou visage</source>
        <translation>Face lock</translation>
    </message>
    <message>
        <source>Régler</source>
        <translation>Set up</translation>
    </message>
</context>
<context>
    <name>FaceLockOverlay</name>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Utiliser le mot de passe de la session</source>
        <translation>Use the session password</translation>
    </message>
</context>
<context>
    <name>FaceLockScanOffer</name>
    <message>
        <source>Votre visage n&apos;a pas été reconnu, mais le mot de passe confirme que c&apos;est vous. Ajouter cette image à « %1 » pour être reconnu la prochaine fois ?</source>
        <translation>Your face was not recognised, but the password confirms it is you. Add this picture to “%1” to be recognised next time?</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Non merci</source>
        <translation>No thanks</translation>
    </message>
</context>
<context>
    <name>FaceLockSettingsPage</name>
    <message>
        <source>Réglages verrouillés</source>
        <translation>Settings locked</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Verrou visage</source>
        <translation>Face lock</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>Add a profile</translation>
    </message>
    <message>
        <source>L&apos;accueil et toutes les pages restent couverts jusqu&apos;au déverrouillage.</source>
        <translation>The home and every page stay covered until unlocked.</translation>
    </message>
    <message>
        <source>Reverrouiller</source>
        <translation>Lock again</translation>
    </message>
    <message>
        <source>Pratique, pas un coffre-fort : une photo peut tromper une caméra. Aucune image n&apos;est gardée ; l&apos;empreinte du visage, affinée aux déverrouillages nets et quand votre mot de passe confirme un essai manqué de peu, reste sur cet ordinateur, n&apos;est envoyée nulle part et s&apos;efface depuis Profils de visage.</source>
        <translation>Handy, not a safe: a photo can fool a camera. No image is kept; the face print, refined on clean unlocks and when your password confirms a near miss, stays on this computer, is sent nowhere, and is erased from Face profiles.</translation>
    </message>
</context>
<context>
    <name>FaceLockVeilFace</name>
    <message>
        <source>Verrouillé</source>
        <translation>Locked</translation>
    </message>
</context>
<context>
    <name>FaceProfileAddSlot</name>
    <message>
        <source>Ajouter un profil</source>
        <translation>Add a profile</translation>
    </message>
</context>
<context>
    <name>FaceProfileConfirmation</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FaceProfileNamingRow</name>
    <message>
        <source>Nom du profil</source>
        <translation>Profile name</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>FaceProfileRenameField</name>
    <message>
        <source>Nom du profil</source>
        <translation>Profile name</translation>
    </message>
</context>
<context>
    <name>FaceProfileRow</name>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>Add an appearance</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEmptyState</name>
    <message>
        <source>Aucun profil de visage</source>
        <translation>No face profile</translation>
    </message>
    <message>
        <source>Le verrou s&apos;est désactivé : il n&apos;a plus de visage à reconnaître.</source>
        <translation>The lock turned off: it has no face left to recognize.</translation>
    </message>
    <message>
        <source>Ajoutez un profil pour que le verrou reconnaisse votre visage.</source>
        <translation>Add a profile so the lock recognizes your face.</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>Add a profile</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEntry</name>
    <message>
        <source>Profils de visage</source>
        <translation>Face profiles</translation>
    </message>
</context>
<context>
    <name>FaceProfilesPage</name>
    <message>
        <source>Verrou visage</source>
        <translation>Face lock</translation>
    </message>
    <message>
        <source>Profils de visage</source>
        <translation>Face profiles</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>Delete all</translation>
    </message>
</context>
<context>
    <name>FavoriteTile</name>
    <message>
        <source>Lancer %@</source>
        <translation>Run %@</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Remove from favorites</translation>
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
        <source>Répondre d&apos;un geste</source>
        <translation>Reply with a gesture</translation>
    </message>
    <message>
        <source>Vos derniers messages, et la réponse part sans ouvrir Messages.</source>
        <translation>Your latest messages, and the reply goes out without opening Messages.</translation>
    </message>
    <message>
        <source>Tout se retrouve</source>
        <translation>Everything can be found</translation>
    </message>
    <message>
        <source>Une recherche qui traverse le copié, le déposé, le reçu et l&apos;agenda.</source>
        <translation>One search across what you copied, dropped, received and your calendar.</translation>
    </message>
    <message>
        <source>Rien n&apos;est perdu</source>
        <translation>Nothing is lost</translation>
    </message>
    <message>
        <source>Presse-papiers et étagère : ce qu&apos;on copie ou dépose se retrouve.</source>
        <translation>Clipboard and shelf: what you copy or drop can be found again.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ vous épargne</source>
        <translation>What Zarn+ saves you</translation>
    </message>
    <message>
        <source>Quatre gestes qu&apos;on fait dix fois par jour, ramenés au bord de l&apos;écran.</source>
        <translation>Four gestures you make ten times a day, brought to the edge of the screen.</translation>
    </message>
</context>
<context>
    <name>Focus</name>
    <message>
        <source>Pause terminée, la session reprend.</source>
        <translation>Break over, the session resumes.</translation>
    </message>
    <message>
        <source>Pause terminée, à vous de reprendre.</source>
        <translation>Break over, your turn to resume.</translation>
    </message>
    <message>
        <source>Cycle terminé, la pause longue commence.</source>
        <translation>Cycle complete, the long break begins.</translation>
    </message>
    <message>
        <source>Cycle terminé, place à la pause longue.</source>
        <translation>Cycle complete, time for the long break.</translation>
    </message>
    <message>
        <source>Session terminée, la pause commence.</source>
        <translation>Session over, the break begins.</translation>
    </message>
    <message>
        <source>Session terminée, bien joué.</source>
        <translation>Session over, well done.</translation>
    </message>
    <message>
        <source>Session %1 sur %2</source>
        <translation>Session %1 of %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Démarrer la pause</source>
        <translation>Start the break</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Pause courte</source>
        <translation>Short break</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>Long break</translation>
    </message>
</context>
<context>
    <name>FocusAutoRow</name>
    <message>
        <source>Enchaîner automatiquement</source>
        <translation>Chain automatically</translation>
    </message>
</context>
<context>
    <name>FocusControls</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 min</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>Add 5 minutes</translation>
    </message>
    <message>
        <source>Passer la pause</source>
        <translation>Skip the break</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>FocusDial</name>
    <message>
        <source>en pause</source>
        <translation>paused</translation>
    </message>
</context>
<context>
    <name>FocusLengthsRow</name>
    <message>
        <source>Pause courte</source>
        <translation>Short break</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>Long break</translation>
    </message>
    <message>
        <source>Sessions par cycle</source>
        <translation>Sessions per cycle</translation>
    </message>
</context>
<context>
    <name>FocusNextRow</name>
    <message>
        <source>Ensuite</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>FocusPresetChip</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
</context>
<context>
    <name>FocusPresetRow</name>
    <message>
        <source>Durée de la session</source>
        <translation>Session length</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Retirer 5 minutes</source>
        <translation>Remove 5 minutes</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>Add 5 minutes</translation>
    </message>
</context>
<context>
    <name>FocusSoundToggle</name>
    <message>
        <source>Son de fin de phase coupé</source>
        <translation>End-of-phase sound off</translation>
    </message>
    <message>
        <source>Son de fin de phase</source>
        <translation>End-of-phase sound</translation>
    </message>
</context>
<context>
    <name>FocusTodayView</name>
    <message>
        <source>Aujourd&apos;hui : %1 sessions, %2 min de concentration</source>
        <translation>Today: %1 sessions, %2 min of focus</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
</context>
<context>
    <name>GitHub</name>
    <message>
        <source>· à jour à %1</source>
        <translation>· updated at %1</translation>
    </message>
    <message>
        <source>Le presse-papiers ne contient pas de jeton GitHub.</source>
        <translation>The clipboard holds no GitHub token.</translation>
    </message>
    <message>
        <source>Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d&apos;autre.</source>
        <translation>Stored in this computer&apos;s keyring. Sent to GitHub, and to no one else.</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>Some organizations hide part of the results until this token is authorized for their SSO.</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>Authorize the token</translation>
    </message>
    <message>
        <source>Rien de visible avec ce jeton</source>
        <translation>Nothing visible with this token</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>Classic token</translation>
    </message>
    <message>
        <source>À relire</source>
        <translation>To review</translation>
    </message>
    <message>
        <source>Vos pull requests</source>
        <translation>Your pull requests</translation>
    </message>
    <message>
        <source>Tickets assignés</source>
        <translation>Assigned issues</translation>
    </message>
    <message>
        <source>Fusionnées ou fermées, 14 jours</source>
        <translation>Merged or closed, 14 days</translation>
    </message>
    <message>
        <source>Rien en cours</source>
        <translation>Nothing in progress</translation>
    </message>
    <message>
        <source>Aucune pull request ouverte, rien à relire, aucun ticket assigné.</source>
        <translation>No open pull request, nothing to review, no assigned issue.</translation>
    </message>
    <message numerus="yes">
        <source>Autres sur GitHub : %n</source>
        <translation>
            <numerusform>%n more on GitHub</numerusform>
            <numerusform>%n more on GitHub</numerusform>
        </translation>
    </message>
    <message>
        <source>Tout voir</source>
        <translation>See all</translation>
    </message>
    <message>
        <source>Aucune activité récente</source>
        <translation>No recent activity</translation>
    </message>
    <message>
        <source>GitHub garde trente jours d&apos;activité.</source>
        <translation>GitHub keeps thirty days of activity.</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Aucun projet.</source>
        <translation>No projects.</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Dépôts</source>
        <translation>Repositories</translation>
    </message>
    <message>
        <source>Aucun dépôt.</source>
        <translation>No repositories.</translation>
    </message>
    <message>
        <source>Il manque une portée à ce jeton</source>
        <translation>This token is missing a scope</translation>
    </message>
    <message>
        <source>Les notifications demandent la portée « notifications » ou « repo ».</source>
        <translation>Notifications need the “notifications” or “repo” scope.</translation>
    </message>
    <message>
        <source>GitHub garde les notifications pour les jetons classiques</source>
        <translation>GitHub keeps notifications for classic tokens</translation>
    </message>
    <message>
        <source>Un jeton à accès précis n&apos;y a pas droit. Un jeton classique avec la portée « notifications » (ou « repo ») les ouvre.</source>
        <translation>A fine-grained token has no right to them. A classic token with the “notifications” (or “repo”) scope opens them.</translation>
    </message>
    <message>
        <source>Voir sur GitHub</source>
        <translation>View on GitHub</translation>
    </message>
    <message>
        <source>Aucune notification non lue</source>
        <translation>No unread notifications</translation>
    </message>
    <message>
        <source>Tout est lu. Profitez-en.</source>
        <translation>All read. Enjoy it.</translation>
    </message>
    <message>
        <source>Non lues</source>
        <translation>Unread</translation>
    </message>
    <message>
        <source>Changer de jeton</source>
        <translation>Change token</translation>
    </message>
    <message>
        <source>Pull requests</source>
        <translation>Pull requests</translation>
    </message>
    <message>
        <source>PR</source>
        <translation>PRs</translation>
    </message>
    <message>
        <source>Activité</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Notif.</source>
        <translation>Notif.</translation>
    </message>
    <message>
        <source>SSO requis</source>
        <translation>SSO required</translation>
    </message>
    <message>
        <source>Limite atteinte</source>
        <translation>Limit reached</translation>
    </message>
    <message>
        <source>Jeton refusé</source>
        <translation>Token refused</translation>
    </message>
    <message>
        <source>Accès refusé</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Introuvable</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>No response</translation>
    </message>
    <message>
        <source>Une organisation exige d&apos;autoriser ce jeton pour son SSO.</source>
        <translation>An organization requires this token to be authorized for its SSO.</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Reprise à %@.</source>
        <translation>Request limit reached. Resuming at %@.</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Nouvel essai dans une minute.</source>
        <translation>Request limit reached. Trying again in a minute.</translation>
    </message>
    <message>
        <source>GitHub refuse ce jeton : il a expiré ou a été révoqué.</source>
        <translation>GitHub refuses this token: it has expired or been revoked.</translation>
    </message>
    <message>
        <source>Ce jeton n&apos;ouvre pas ces données. Vérifiez ses autorisations.</source>
        <translation>This token does not open this data. Check its permissions.</translation>
    </message>
    <message>
        <source>GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton.</source>
        <translation>GitHub cannot find this data, or does not show it to this token.</translation>
    </message>
    <message>
        <source>Hors ligne. Les chiffres reprendront au retour du réseau.</source>
        <translation>Offline. The figures will come back with the network.</translation>
    </message>
    <message>
        <source>GitHub ne répond pas pour l&apos;instant.</source>
        <translation>GitHub is not responding right now.</translation>
    </message>
    <message>
        <source>Le trousseau de clés a refusé de ranger le jeton.</source>
        <translation>The keyring refused to store the token.</translation>
    </message>
    <message>
        <source>Le trousseau de clés ne rend plus le jeton : collez-le de nouveau.</source>
        <translation>The keyring no longer returns the token: paste it again.</translation>
    </message>
    <message>
        <source>GitHub ne reconnaît pas ce jeton.</source>
        <translation>GitHub does not recognize this token.</translation>
    </message>
    <message>
        <source>Brouillon</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>Fusionnée</source>
        <translation>Merged</translation>
    </message>
    <message>
        <source>Fermée</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Conflit</source>
        <translation>Conflict</translation>
    </message>
    <message>
        <source>Vérifications en échec</source>
        <translation>Checks failing</translation>
    </message>
    <message>
        <source>Approuvée</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>À corriger</source>
        <translation>Changes needed</translation>
    </message>
    <message>
        <source>En revue</source>
        <translation>In review</translation>
    </message>
    <message>
        <source>Vérifications réussies</source>
        <translation>Checks passed</translation>
    </message>
    <message>
        <source>Vérifications en cours</source>
        <translation>Checks running</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>Pull request %1</source>
        <translation>Pull request %1</translation>
    </message>
    <message>
        <source>Ticket %1</source>
        <translation>Issue %1</translation>
    </message>
    <message>
        <source>Push sur %1</source>
        <translation>Push to %1</translation>
    </message>
    <message>
        <source>Nouvelle version</source>
        <translation>New release</translation>
    </message>
    <message>
        <source>Commentaire sur un commit</source>
        <translation>Comment on a commit</translation>
    </message>
    <message>
        <source>1 commit sur %1</source>
        <translation>1 commit on %1</translation>
    </message>
    <message numerus="yes">
        <source>%n commits sur %1</source>
        <translation>
            <numerusform>%n commit on %1</numerusform>
            <numerusform>%n commits on %1</numerusform>
        </translation>
    </message>
    <message>
        <source>forcé</source>
        <translation>forced</translation>
    </message>
    <message>
        <source>PR ouverte %1</source>
        <translation>PR opened %1</translation>
    </message>
    <message>
        <source>PR fusionnée %1</source>
        <translation>PR merged %1</translation>
    </message>
    <message>
        <source>PR fermée %1</source>
        <translation>PR closed %1</translation>
    </message>
    <message>
        <source>PR rouverte %1</source>
        <translation>PR reopened %1</translation>
    </message>
    <message>
        <source>PR mise à jour %1</source>
        <translation>PR updated %1</translation>
    </message>
    <message>
        <source>Relecture approuvée %1</source>
        <translation>Review approved %1</translation>
    </message>
    <message>
        <source>Modifications demandées %1</source>
        <translation>Changes requested %1</translation>
    </message>
    <message>
        <source>Relecture commentée %1</source>
        <translation>Review commented %1</translation>
    </message>
    <message>
        <source>Commentaire de relecture %1</source>
        <translation>Review comment %1</translation>
    </message>
    <message>
        <source>Ticket ouvert %1</source>
        <translation>Issue opened %1</translation>
    </message>
    <message>
        <source>Ticket fermé %1</source>
        <translation>Issue closed %1</translation>
    </message>
    <message>
        <source>Ticket rouvert %1</source>
        <translation>Issue reopened %1</translation>
    </message>
    <message>
        <source>Ticket mis à jour %1</source>
        <translation>Issue updated %1</translation>
    </message>
    <message>
        <source>Commentaire %1</source>
        <translation>Comment %1</translation>
    </message>
    <message>
        <source>Version publiée</source>
        <translation>Release published</translation>
    </message>
    <message>
        <source>Fork créé</source>
        <translation>Fork created</translation>
    </message>
    <message>
        <source>Dépôt créé</source>
        <translation>Repository created</translation>
    </message>
    <message>
        <source>Branche créée</source>
        <translation>Branch created</translation>
    </message>
    <message>
        <source>Étiquette créée</source>
        <translation>Tag created</translation>
    </message>
    <message>
        <source>Étiquette supprimée</source>
        <translation>Tag deleted</translation>
    </message>
    <message>
        <source>Branche supprimée</source>
        <translation>Branch deleted</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Étoile ajoutée</source>
        <translation>Starred</translation>
    </message>
    <message>
        <source>Rendu public</source>
        <translation>Made public</translation>
    </message>
    <message>
        <source>Collaborateur ajouté</source>
        <translation>Collaborator added</translation>
    </message>
    <message>
        <source>Wiki modifié</source>
        <translation>Wiki edited</translation>
    </message>
    <message>
        <source>Discussion</source>
        <translation>Discussion</translation>
    </message>
    <message numerus="yes">
        <source>Pushs réunis : %n</source>
        <translation>
            <numerusform>%n push combined</numerusform>
            <numerusform>%n pushes combined</numerusform>
        </translation>
    </message>
    <message>
        <source>1 élément</source>
        <translation>1 item</translation>
    </message>
    <message numerus="yes">
        <source>%n éléments</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message>
        <source>modifié %1</source>
        <translation>edited %1</translation>
    </message>
    <message>
        <source>poussé %1</source>
        <translation>pushed %1</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>Archived</translation>
    </message>
    <message numerus="yes">
        <source>Tickets et pull requests ouverts : %n</source>
        <translation>
            <numerusform>Open issues and pull requests: %n</numerusform>
            <numerusform>Open issues and pull requests: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Étoiles : %n</source>
        <translation>
            <numerusform>Stars: %n</numerusform>
            <numerusform>Stars: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas ceux d&apos;un autre compte où vous collaborez.</source>
        <translation>Fine-grained token: only its owner&apos;s repositories are read — not those of another account you collaborate on.</translation>
    </message>
    <message>
        <source>Sans la portée « repo », seuls les dépôts publics sont lus.</source>
        <translation>Without the “repo” scope, only public repositories are read.</translation>
    </message>
    <message>
        <source>Jeton à accès précis : un seul propriétaire est lu.</source>
        <translation>Fine-grained token: only one owner is read.</translation>
    </message>
    <message>
        <source>Portées manquantes : %1.</source>
        <translation>Missing scopes: %1.</translation>
    </message>
    <message>
        <source>Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>A personal account&apos;s projects open only to a classic token.</translation>
    </message>
    <message numerus="yes">
        <source>Cachés à ce jeton : %n. Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>
            <numerusform>Hidden from this token: %n. A personal account&apos;s projects open only to a classic token.</numerusform>
            <numerusform>Hidden from this token: %n. A personal account&apos;s projects open only to a classic token.</numerusform>
        </translation>
    </message>
    <message>
        <source>Il manque la portée « %1 » à ce jeton pour lire vos projets.</source>
        <translation>This token lacks the “%1” scope to read your projects.</translation>
    </message>
    <message>
        <source>Un jeton à accès précis ne lit pas les projets d&apos;un compte personnel. Un jeton classique avec « read:project » les lit.</source>
        <translation>A fine-grained token does not read a personal account&apos;s projects. A classic token with “read:project” does.</translation>
    </message>
    <message>
        <source>Vos PR</source>
        <translation>Your PRs</translation>
    </message>
    <message>
        <source>Assignés</source>
        <translation>Assigned</translation>
    </message>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>Last push: %1, %2</translation>
    </message>
    <message>
        <source>Verrouillé</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Trousseau verrouillé</source>
        <translation>Keyring locked</translation>
    </message>
    <message>
        <source>Le trousseau de clés est verrouillé : déverrouillez-le pour que Zarn+ lise le jeton GitHub.</source>
        <translation>The keyring is locked: unlock it so that Zarn+ can read the GitHub token.</translation>
    </message>
    <message>
        <source>Sans trousseau</source>
        <translation>No keyring</translation>
    </message>
    <message>
        <source>Aucun trousseau</source>
        <translation>No keyring</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés ne tourne sur ce bureau : Zarn+ ne peut ni lire ni ranger le jeton GitHub.</source>
        <translation>No keyring is running on this desktop: Zarn+ can neither read nor store the GitHub token.</translation>
    </message>
    <message>
        <source>Le trousseau de clés n&apos;a pas rangé le jeton : %1</source>
        <translation>The keyring did not store the token: %1</translation>
    </message>
</context>
<context>
    <name>GitHubCard</name>
    <message>
        <source>Jeton limité : une partie de GitHub n&apos;est pas lue</source>
        <translation>Limited token: part of GitHub isn&apos;t read</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Ajouter un jeton</source>
        <translation>Add a token</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>PR, pushs et projets, d&apos;un coup d&apos;œil.</source>
        <translation>PRs, pushes and projects, at a glance.</translation>
    </message>
</context>
<context>
    <name>GitHubDashboard</name>
    <message>
        <source>Oublier le jeton</source>
        <translation>Forget the token</translation>
    </message>
</context>
<context>
    <name>GitHubLastPush</name>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>Last push: %1, %2</translation>
    </message>
</context>
<context>
    <name>GitHubSectionFrame</name>
    <message>
        <source>Lecture de GitHub…</source>
        <translation>Reading GitHub…</translation>
    </message>
    <message>
        <source>Les chiffres arrivent dans un instant.</source>
        <translation>The figures are on their way.</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>Some organizations hide part of the results until this token is authorized for their SSO.</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>Authorize the token</translation>
    </message>
</context>
<context>
    <name>GitHubShortfallBanner</name>
    <message>
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Garder ce jeton</source>
        <translation>Keep this token</translation>
    </message>
</context>
<context>
    <name>GitHubTokenSetup</name>
    <message>
        <source>Créez un jeton</source>
        <translation>Create a token</translation>
    </message>
    <message>
        <source>Classique, pour tout voir : portées repo, read:org, read:project et notifications. Zarn+ ne fait que lire.</source>
        <translation>Classic, to see everything: scopes repo, read:org, read:project and notifications. Zarn+ only reads.</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>Classic token</translation>
    </message>
    <message>
        <source>Le jeton actuel reste en service jusqu&apos;à ce que GitHub ait vérifié le nouveau.</source>
        <translation>The current token stays in use until GitHub has checked the new one.</translation>
    </message>
    <message>
        <source>À accès précis : un seul propriétaire, en lecture (Contents, Issues, Pull requests, Commit statuses, Events ; Metadata d&apos;office). Sans notifications ni projets personnels.</source>
        <translation>Fine-grained: one owner, read-only (Contents, Issues, Pull requests, Commit statuses, Events; Metadata by default). No notifications or personal projects.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Collez-le ici</source>
        <translation>Paste it here</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>GnoteNotes</name>
    <message>
        <source>Gnote n&apos;est pas installé : Zarn+ lit et écrit vos notes à travers lui.</source>
        <translation>Gnote is not installed: Zarn+ reads and writes your notes through it.</translation>
    </message>
    <message>
        <source>Gnote n&apos;a pas pu démarrer.</source>
        <translation>Gnote could not start.</translation>
    </message>
</context>
<context>
    <name>GoogleCalendar</name>
    <message>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>now</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>in %1 min</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>in %1 h</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>All day</translation>
    </message>
    <message>
        <source>Comptes Google</source>
        <translation>Google accounts</translation>
    </message>
    <message>
        <source>Autres comptes</source>
        <translation>Other accounts</translation>
    </message>
    <message>
        <source>Un compte Google Workspace porte parfois un autre nom : activez-le ici.</source>
        <translation>A Google Workspace account sometimes has another name: turn it on here.</translation>
    </message>
    <message>
        <source>Comptes Internet…</source>
        <translation>Online Accounts…</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>Nothing this week</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>Autorisez l&apos;agenda depuis la carte Agenda</source>
        <translation>Allow the calendar from the Calendar card</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Aucun compte Google sur cet ordinateur</source>
        <translation>No Google account on this computer</translation>
    </message>
    <message>
        <source>Ajouter un compte</source>
        <translation>Add an account</translation>
    </message>
    <message>
        <source>Aucun compte</source>
        <translation>No account</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda</source>
        <translation>Zarn+ can only add to your calendar</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à l&apos;agenda</source>
        <translation>Zarn+ has no access to the calendar</translation>
    </message>
    <message>
        <source>Google Agenda lit les agendas de cet ordinateur avec l&apos;autorisation de la carte Agenda. Accordée une fois, elle vaut pour les deux.</source>
        <translation>Google Calendar reads this computer&apos;s calendars with the Calendar card&apos;s permission. Granted once, it covers both.</translation>
    </message>
    <message>
        <source>Ouvrir la page Agenda</source>
        <translation>Open the Calendar page</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Aucun agenda Google sur cet ordinateur</source>
        <translation>No Google calendar on this computer</translation>
    </message>
    <message>
        <source>Ajoutez votre compte Google dans Paramètres › Comptes en ligne, avec Agendas coché. Il apparaîtra ici tout seul.</source>
        <translation>Add your Google account in Settings › Online Accounts, with Calendars checked. It will show up here on its own.</translation>
    </message>
    <message>
        <source>Une partie de la semaine n&apos;a pas pu être lue : %1.</source>
        <translation>Part of the week could not be read: %1.</translation>
    </message>
    <message>
        <source>Semaine lue en partie</source>
        <translation>Week read in part</translation>
    </message>
    <message>
        <source>Lue en partie</source>
        <translation>Read in part</translation>
    </message>
    <message>
        <source>Cet agenda ne peut pas être ouvert.</source>
        <translation>This calendar can&apos;t be opened.</translation>
    </message>
    <message>
        <source>Cet agenda ne répond pas.</source>
        <translation>This calendar doesn&apos;t answer.</translation>
    </message>
    <message>
        <source>Cet agenda n&apos;existe plus.</source>
        <translation>This calendar no longer exists.</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas : la semaine montrée est la dernière lue.</source>
        <translation>The calendars are not responding: the week shown is the last one read.</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas</source>
        <translation>The calendars are not responding</translation>
    </message>
    <message>
        <source>Zarn+ les lira de nouveau d&apos;ici peu.</source>
        <translation>Zarn+ will read them again shortly.</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>No response</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarCard</name>
    <message>
        <source>Google Agenda</source>
        <translation>Google Calendar</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarPage</name>
    <message>
        <source>Lecture de l&apos;agenda…</source>
        <translation>Reading the calendar…</translation>
    </message>
    <message>
        <source>Un instant.</source>
        <translation>One moment.</translation>
    </message>
    <message>
        <source>Ouvrir Comptes Internet</source>
        <translation>Open Online Accounts</translation>
    </message>
    <message>
        <source>Choisir un compte</source>
        <translation>Choose an account</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>Nothing this week</translation>
    </message>
    <message>
        <source>Les agendas Google choisis n&apos;ont plus rien d&apos;ici sept jours.</source>
        <translation>The chosen Google calendars have nothing in the next seven days.</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarTabsAccessory</name>
    <message>
        <source>À venir</source>
        <translation>Upcoming</translation>
    </message>
    <message>
        <source>Agendas</source>
        <translation>Calendars</translation>
    </message>
</context>
<context>
    <name>GoogleEventRow</name>
    <message>
        <source>Rejoindre</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>Open in Calendar</translation>
    </message>
</context>
<context>
    <name>HapticFeedback</name>
    <message>
        <source>Cet ordinateur ne donne pas de retour haptique.</source>
        <translation>This computer gives no haptic feedback.</translation>
    </message>
</context>
<context>
    <name>HomeMenu</name>
    <message>
        <source>Terminer</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil…</source>
        <translation>Rearrange home…</translation>
    </message>
    <message>
        <source>Tout remettre en place</source>
        <translation>Restore everything</translation>
    </message>
</context>
<context>
    <name>HowItWorksPage</name>
    <message>
        <source>Un geste, rien d&apos;autre</source>
        <translation>One gesture, nothing else</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ sort du petit trait noir. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Push your pointer against the edge of the screen.
Zarn+ slides out of the small black line. Move away, it goes back.
At the bottom or the top, your choice — change the edge in the Zarn+ menu.</translation>
    </message>
    <message>
        <source>Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.</source>
        <translation>Zarn+ lives in the notification area. No icon in the taskbar.</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ en sort. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Push your pointer against the edge of the screen.
Zarn+ slides out. Move away and it goes back.
At the bottom or the top, your choice — change the edge in the Zarn+ menu.</translation>
    </message>
</context>
<context>
    <name>LampColumn</name>
    <message>
        <source>Éteindre le phare</source>
        <translation>Turn off the beacon</translation>
    </message>
    <message>
        <source>Allumer le phare</source>
        <translation>Turn on the beacon</translation>
    </message>
    <message>
        <source>Saisie sécurisée</source>
        <translation>Secure input</translation>
    </message>
    <message>
        <source>Verr. Maj.</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Un champ de mot de passe est ouvert quelque part : le système réserve le clavier tant qu&apos;il l&apos;est.</source>
        <translation>A password field is open somewhere: the system reserves the keyboard while it is.</translation>
    </message>
    <message>
        <source>Le témoin de la touche de verrouillage des majuscules.</source>
        <translation>The Caps Lock key&apos;s indicator light.</translation>
    </message>
</context>
<context>
    <name>LampPill</name>
    <message>
        <source>Zavuz</source>
        <translation>Zavuz</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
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
    <name>Mail</name>
    <message>
        <source>Lecture du courrier…</source>
        <translation>Reading mail…</translation>
    </message>
    <message>
        <source>Autoriser Zarn+ à lire Mail</source>
        <translation>Allow Zarn+ to read Mail</translation>
    </message>
    <message>
        <source>Rien de nouveau</source>
        <translation>Nothing new</translation>
    </message>
    <message numerus="yes">
        <source>%n</source>
        <translation>
            <numerusform>%n</numerusform>
            <numerusform>%n</numerusform>
        </translation>
    </message>
    <message>
        <source>Sans objet</source>
        <translation>No subject</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut pas lire Mail.</source>
        <translation>This computer can&apos;t read Mail.</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>Non installé</source>
        <translation>Not installed</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Non autorisé</source>
        <translation>Not allowed</translation>
    </message>
    <message>
        <source>Illisible ici</source>
        <translation>Can&apos;t read here</translation>
    </message>
    <message>
        <source>Aucune application de courriel n&apos;ouvre les liens mailto : choisissez-en une dans les applications par défaut du bureau.</source>
        <translation>No email application opens mailto links: choose one in the desktop&apos;s default applications.</translation>
    </message>
    <message>
        <source>Ni Thunderbird ni Evolution n&apos;est installé.</source>
        <translation>Neither Thunderbird nor Evolution is installed.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 is not installed.</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 is closed.</translation>
    </message>
    <message>
        <source>Evolution ne laisse aucune autre application marquer son courrier comme lu : marquez-le dans Evolution.</source>
        <translation>Evolution lets no other application mark its mail as read: mark it in Evolution.</translation>
    </message>
    <message>
        <source>Thunderbird ne laisse marquer son courrier comme lu que par l&apos;extension Zarn+. Ajoutez-la dans Thunderbird : Modules complémentaires et thèmes › Installer un module depuis un fichier › %1.</source>
        <translation>Thunderbird lets only the Zarn+ extension mark its mail as read. Add it in Thunderbird: Add-ons and Themes › Install Add-on From File › %1.</translation>
    </message>
</context>
<context>
    <name>MailCard</name>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
</context>
<context>
    <name>MailDetail</name>
    <message>
        <source>Rien de nouveau.</source>
        <translation>Nothing new.</translation>
    </message>
    <message>
        <source>Tout lire</source>
        <translation>Read all</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 is closed.</translation>
    </message>
    <message>
        <source>Zarn+ lit la boîte de réception à travers %1 : il doit tourner pour répondre.</source>
        <translation>Zarn+ reads the inbox through %1: it must be running to answer.</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Open %1</translation>
    </message>
</context>
<context>
    <name>MailRow</name>
    <message>
        <source>Ouvrir dans %1</source>
        <translation>Open in %1</translation>
    </message>
</context>
<context>
    <name>MasterRow</name>
    <message>
        <source>La LED clignote quand je tape</source>
        <translation>The LED blinks when I type</translation>
    </message>
</context>
<context>
    <name>MessageSourceSwitch</name>
    <message>
        <source>Messagerie</source>
        <translation>Messaging</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>📷 Photo</source>
        <translation>📷 Photo</translation>
    </message>
    <message>
        <source>🎬 Vidéo</source>
        <translation>🎬 Video</translation>
    </message>
    <message>
        <source>🎤 Audio</source>
        <translation>🎤 Audio</translation>
    </message>
    <message>
        <source>📄 PDF</source>
        <translation>📄 PDF</translation>
    </message>
    <message>
        <source>📎 Pièce jointe</source>
        <translation>📎 Attachment</translation>
    </message>
    <message>
        <source>Pièce jointe</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>The system prevents Zarn+ from controlling Messages.</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>Sending failed.</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>Vous : %1</source>
        <translation>You: %1</translation>
    </message>
    <message>
        <source>Écrire, puis ouvrir WhatsApp…</source>
        <translation>Write, then open WhatsApp…</translation>
    </message>
    <message>
        <source>Répondre…</source>
        <translation>Reply…</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;accepte pas d&apos;envoi extérieur : la conversation s&apos;ouvre, le message écrit.</source>
        <translation>WhatsApp accepts no outside sending: the conversation opens with the message written.</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Ouvrir dans WhatsApp</source>
        <translation>Open in WhatsApp</translation>
    </message>
    <message>
        <source>Lecture des conversations…</source>
        <translation>Reading conversations…</translation>
    </message>
    <message>
        <source>%1 n&apos;a jamais servi sur cet ordinateur.</source>
        <translation>%1 has never been used on this computer.</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos conversations.</source>
        <translation>Zarn+ has no access to your conversations.</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas de réglage d&apos;accès aux conversations : rendez la base lisible par votre compte.</source>
        <translation>The system has no access setting for conversations: make the database readable by your account.</translation>
    </message>
    <message>
        <source>📍 Position</source>
        <translation>📍 Location</translation>
    </message>
    <message>
        <source>🙂 Autocollant</source>
        <translation>🙂 Sticker</translation>
    </message>
    <message>
        <source>↩︎ Message supprimé</source>
        <translation>↩︎ Message deleted</translation>
    </message>
    <message>
        <source>Ce correspondant n&apos;a pas de numéro utilisable.</source>
        <translation>This contact has no usable number.</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;a pas répondu.</source>
        <translation>WhatsApp did not respond.</translation>
    </message>
    <message>
        <source>La base de %1 est endommagée : Zarn+ ne peut pas la lire.</source>
        <translation>The %1 database is damaged: Zarn+ cannot read it.</translation>
    </message>
    <message>
        <source>Messages ne peut pas envoyer de message depuis cet ordinateur.</source>
        <translation>Messages cannot send messages from this computer.</translation>
    </message>
    <message>
        <source>KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.</source>
        <translation>KDE Connect is not running: start it to read your phone&apos;s text messages.</translation>
    </message>
    <message>
        <source>Aucun téléphone n&apos;est associé à KDE Connect.</source>
        <translation>No phone is paired with KDE Connect.</translation>
    </message>
    <message>
        <source>Votre téléphone n&apos;est pas joignable : il est éteint ou hors du réseau.</source>
        <translation>Your phone can&apos;t be reached: it is off or away from the network.</translation>
    </message>
    <message>
        <source>KDE Connect n&apos;a pas répondu.</source>
        <translation>KDE Connect did not answer.</translation>
    </message>
</context>
<context>
    <name>MessagesStrip</name>
    <message>
        <source>Aucune conversation.</source>
        <translation>No conversations.</translation>
    </message>
</context>
<context>
    <name>MessagesTroubleView</name>
    <message>
        <source>Vos conversations sont dans un fichier que votre compte ne peut pas lire.</source>
        <translation>Your conversations are in a file your account cannot read.</translation>
    </message>
</context>
<context>
    <name>MessagesView</name>
    <message>
        <source>Tout lire</source>
        <translation>Read all</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Compte</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Connexion et synchronisation</source>
        <translation>Sign-in and sync</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Google Agenda</source>
        <translation>Google Calendar</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Tout ce que vous avez copié</source>
        <translation>Everything you copied</translation>
    </message>
    <message>
        <source>Horloges</source>
        <translation>Clocks</translation>
    </message>
    <message>
        <source>L&apos;heure dans d&apos;autres villes</source>
        <translation>The time in other cities</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Appeler, écrire, FaceTime</source>
        <translation>Call, write, FaceTime</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Les jours jusqu&apos;à une date</source>
        <translation>The days until a date</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>Dictionary</translation>
    </message>
    <message>
        <source>Définir un mot, convertir, calculer</source>
        <translation>Define a word, convert, calculate</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Sessions de concentration et pauses</source>
        <translation>Focus sessions and breaks</translation>
    </message>
    <message>
        <source>Pull requests, activité, projets</source>
        <translation>Pull requests, activity, projects</translation>
    </message>
    <message>
        <source>Zavuz</source>
        <translation>Zavuz</translation>
    </message>
    <message>
        <source>La LED du clavier</source>
        <translation>The keyboard LED</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Boîte de réception</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Conversations</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Le mois et ses jours pris</source>
        <translation>The month and its busy days</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Now playing</translation>
    </message>
    <message>
        <source>Nimbo+</source>
        <translation>Nimbo+</translation>
    </message>
    <message>
        <source>Scènes et palettes du bureau</source>
        <translation>Desktop scenes and palettes</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Vos notes Apple</source>
        <translation>Your Apple notes</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>Recents</translation>
    </message>
    <message>
        <source>Fichiers ouverts récemment</source>
        <translation>Recently opened files</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>À faire aujourd&apos;hui</source>
        <translation>To do today</translation>
    </message>
    <message>
        <source>Safari</source>
        <translation>Safari</translation>
    </message>
    <message>
        <source>Onglets ouverts</source>
        <translation>Open tabs</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>Shelf</translation>
    </message>
    <message>
        <source>Fichiers de passage</source>
        <translation>Files passing through</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Lancer un raccourci</source>
        <translation>Run a shortcut</translation>
    </message>
    <message>
        <source>Moniteur</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Processeur et mémoire</source>
        <translation>Processor and memory</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Réglages rapides</source>
        <translation>Quick settings</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To-do</translation>
    </message>
    <message>
        <source>Vos listes de tâches</source>
        <translation>Your task lists</translation>
    </message>
    <message>
        <source>Pipette, capture, focus et bloc-notes</source>
        <translation>Color picker, capture, focus and scratchpad</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Votre ville</source>
        <translation>Your city</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message>
        <source>Swap : aucun</source>
        <translation>Swap: none</translation>
    </message>
    <message>
        <source>Swap : %@</source>
        <translation>Swap: %@</translation>
    </message>
    <message>
        <source>%@ au plus chaud</source>
        <translation>%@ at the hottest</translation>
    </message>
    <message>
        <source>Pression normale</source>
        <translation>Normal pressure</translation>
    </message>
    <message>
        <source>Pression élevée</source>
        <translation>High pressure</translation>
    </message>
    <message>
        <source>Pression critique</source>
        <translation>Critical pressure</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Un peu élevée</source>
        <translation>A little high</translation>
    </message>
    <message>
        <source>Élevée</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Critique</source>
        <translation>Critical</translation>
    </message>
    <message>
        <source>En charge</source>
        <translation>Charging</translation>
    </message>
    <message>
        <source>Chargée</source>
        <translation>Charged</translation>
    </message>
    <message>
        <source>Sur secteur</source>
        <translation>On power</translation>
    </message>
    <message>
        <source>Sur batterie</source>
        <translation>On battery</translation>
    </message>
    <message>
        <source>Un seul capteur</source>
        <translation>One sensor</translation>
    </message>
    <message>
        <source>%lld capteurs</source>
        <translation>%lld sensors</translation>
    </message>
    <message>
        <source>%@ sur %@</source>
        <translation>%@ of %@</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>%@ libres</source>
        <translation>%@ free</translation>
    </message>
    <message>
        <source>Allumé depuis %@</source>
        <translation>Up for %@</translation>
    </message>
    <message>
        <source>%@ tr/min</source>
        <translation>%@ rpm</translation>
    </message>
    <message>
        <source>Ce système n&apos;offre pas d&apos;accès au contrôleur de gestion système.</source>
        <translation>This system offers no access to the system management controller.</translation>
    </message>
</context>
<context>
    <name>MonitorActivityButton</name>
    <message>
        <source>Moniteur système</source>
        <translation>System Monitor</translation>
    </message>
</context>
<context>
    <name>MonitorCard</name>
    <message>
        <source>Mémoire</source>
        <translation>Memory</translation>
    </message>
</context>
<context>
    <name>MonitorCoreBars</name>
    <message>
        <source>Cœurs</source>
        <translation>Cores</translation>
    </message>
</context>
<context>
    <name>MonitorCoresBlock</name>
    <message>
        <source>Cœurs</source>
        <translation>Cores</translation>
    </message>
    <message>
        <source>%lld de performance</source>
        <translation>%lld performance</translation>
    </message>
    <message>
        <source>%lld d&apos;efficacité</source>
        <translation>%lld efficiency</translation>
    </message>
</context>
<context>
    <name>MonitorHeader</name>
    <message>
        <source>Moniteur</source>
        <translation>Monitor</translation>
    </message>
</context>
<context>
    <name>MonitorMemoryBlock</name>
    <message>
        <source>Mémoire</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>Câblée</source>
        <translation>Wired</translation>
    </message>
    <message>
        <source>Compressée</source>
        <translation>Compressed</translation>
    </message>
    <message>
        <source>En cache</source>
        <translation>Cached</translation>
    </message>
</context>
<context>
    <name>MonitorPercent</name>
    <message>
        <source>Processeur</source>
        <translation>Processor</translation>
    </message>
</context>
<context>
    <name>MonitorProcessorBlock</name>
    <message>
        <source>Processeur</source>
        <translation>Processor</translation>
    </message>
    <message>
        <source>Dernière minute</source>
        <translation>Last minute</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureBadge</name>
    <message>
        <source>Température du processeur</source>
        <translation>Processor temperature</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureRow</name>
    <message>
        <source>en moyenne</source>
        <translation>on average</translation>
    </message>
    <message>
        <source>État thermique du système</source>
        <translation>System thermal state</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>Semaine %1</source>
        <translation>Week %1</translation>
    </message>
    <message>
        <source>Lu dans l&apos;agenda de cet ordinateur, seulement quand le mois est à l&apos;écran. Rien n&apos;en sort.</source>
        <translation>Read from this computer&apos;s calendar, only while the month is on screen. Nothing leaves.</translation>
    </message>
    <message>
        <source>Le système ne laisse Zarn+ qu&apos;ajouter à l&apos;agenda : les points restent éteints.</source>
        <translation>The system only lets Zarn+ add to the calendar: the dots stay off.</translation>
    </message>
    <message>
        <source>Sans accès à l&apos;agenda, les points restent éteints. L&apos;accès se donne depuis la carte Agenda.</source>
        <translation>Without calendar access, the dots stay off. Access is granted from the Calendar card.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points sont ceux du dernier relevé.</source>
        <translation>The calendar service is not answering: the dots are those of the last reading.</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points viendront quand il répondra.</source>
        <translation>The calendar service is not answering: the dots will come when it does.</translation>
    </message>
</context>
<context>
    <name>MonthSettingsPage</name>
    <message>
        <source>Points des jours pris</source>
        <translation>Dots on busy days</translation>
    </message>
    <message>
        <source>Début de semaine</source>
        <translation>Week starts on</translation>
    </message>
    <message>
        <source>Ouvrir l&apos;Agenda</source>
        <translation>Open Calendar</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Connexion à %1…</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 is not installed.</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter %1.</source>
        <translation>The system prevents Zarn+ from controlling %1.</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 is closed.</translation>
    </message>
    <message>
        <source>Rien en lecture.</source>
        <translation>Nothing playing.</translation>
    </message>
    <message>
        <source>Utiliser %1</source>
        <translation>Use %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>Le bus de session refuse les messages de Zarn+ à %1 : une règle de la configuration de D-Bus, ou %1 lui-même, les interdit.</source>
        <translation>The session bus refuses Zarn+’s messages to %1: a rule in the D-Bus configuration, or %1 itself, forbids them.</translation>
    </message>
</context>
<context>
    <name>MusicCard</name>
    <message>
        <source>Rien en lecture.</source>
        <translation>Nothing playing.</translation>
    </message>
</context>
<context>
    <name>MusicSourcePicker</name>
    <message>
        <source>Lecteur</source>
        <translation>Player</translation>
    </message>
</context>
<context>
    <name>MusicSourceSwitch</name>
    <message>
        <source>Lecteur</source>
        <translation>Player</translation>
    </message>
</context>
<context>
    <name>NewReminderField</name>
    <message>
        <source>Nouveau rappel…</source>
        <translation>New reminder…</translation>
    </message>
</context>
<context>
    <name>NimboPlus</name>
    <message>
        <source>Atmosphère</source>
        <translation>Atmosphere</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>Fluide</source>
        <translation>Fluid</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>Palette personnalisée</source>
        <translation>Custom palette</translation>
    </message>
    <message>
        <source>Allumer pour animer le bureau avec %1.</source>
        <translation>Turn on to animate the desktop with %1.</translation>
    </message>
</context>
<context>
    <name>NimboPlusDetail</name>
    <message>
        <source>Nimbo+ n&apos;est pas installé</source>
        <translation>Nimbo+ is not installed</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>Nimbo+ est éteint</source>
        <translation>Nimbo+ is off</translation>
    </message>
    <message>
        <source>Intensité</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
</context>
<context>
    <name>NotchTimerView</name>
    <message>
        <source>Session Focus, %1 restantes</source>
        <translation>Focus session, %1 left</translation>
    </message>
</context>
<context>
    <name>NotchWingTarget</name>
    <message>
        <source>Session Focus en cours</source>
        <translation>Focus session in progress</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Now playing</translation>
    </message>
    <message>
        <source>Ouvre le lecteur dans Zarn+</source>
        <translation>Opens the player in Zarn+</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>Nouvelle note</source>
        <translation>New note</translation>
    </message>
</context>
<context>
    <name>NotesDetail</name>
    <message>
        <source>Une idée, un numéro, une ligne à ne pas perdre…</source>
        <translation>An idea, a number, a line not to lose…</translation>
    </message>
    <message>
        <source>Enregistré au fil de la frappe</source>
        <translation>Saved as you type</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, en lecture seule</source>
        <translation>Note too long: only its beginning, read-only</translation>
    </message>
    <message>
        <source>Collage coupé à %L1 caractères</source>
        <translation>Paste cut to %L1 characters</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, non synchronisée</source>
        <translation>Note too long: only its beginning, not synced</translation>
    </message>
    <message>
        <source>Note trop longue pour être synchronisée</source>
        <translation>Note too long to sync</translation>
    </message>
    <message>
        <source>Note pleine : %L1 caractères au plus</source>
        <translation>Note full: %L1 characters at most</translation>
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
    <name>PanelEdge</name>
    <message>
        <source>En bas</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>À gauche</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>À droite</source>
        <translation>Right</translation>
    </message>
</context>
<context>
    <name>PanelSignInView</name>
    <message>
        <source>Connectez-vous</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable.</source>
        <translation>The account service can&apos;t be reached.</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>An account keeps your settings from one computer to another.</translation>
    </message>
    <message>
        <source>Utiliser Zarn+ sans compte</source>
        <translation>Use Zarn+ without an account</translation>
    </message>
    <message>
        <source>Connexion…</source>
        <translation>Signing in…</translation>
    </message>
    <message>
        <source>Continuer avec Google</source>
        <translation>Continue with Google</translation>
    </message>
    <message>
        <source>ou</source>
        <translation>or</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>At least 6 characters</translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>Rien n&apos;a été collé : l&apos;application qui a copié ne répond pas</source>
        <translation>Nothing was pasted: the application that copied is not answering</translation>
    </message>
    <message>
        <source>Rien n&apos;a été collé : le texte copié est trop long</source>
        <translation>Nothing was pasted: the copied text is too long</translation>
    </message>
</context>
<context>
    <name>PermissionProbe</name>
    <message>
        <source>Aucun carnet de contacts n&apos;est accessible ici.</source>
        <translation>No address book is reachable here.</translation>
    </message>
    <message>
        <source>Les comptes en ligne ne se règlent pas sur ce bureau.</source>
        <translation>Online accounts are not managed on this desktop.</translation>
    </message>
    <message>
        <source>Ce système ne permet pas de piloter vos applications.</source>
        <translation>This system doesn&apos;t let apps be controlled.</translation>
    </message>
    <message>
        <source>Messages n&apos;est pas installé sur ce système.</source>
        <translation>Messages is not installed on this system.</translation>
    </message>
    <message>
        <source>Aucun agenda n&apos;est accessible ici.</source>
        <translation>No calendar is reachable here.</translation>
    </message>
    <message>
        <source>Aucune liste de rappels n&apos;est accessible ici.</source>
        <translation>No reminder list is reachable here.</translation>
    </message>
    <message>
        <source>Le serveur X ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>The X server does not show keystrokes to Zarn+: the beacon cannot follow them.</translation>
    </message>
    <message>
        <source>Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>This session does not show keystrokes to Zarn+: the beacon cannot follow them.</translation>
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
    <name>Permissions</name>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Musique</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>PermissionsPage</name>
    <message>
        <source>Quelques autorisations</source>
        <translation>A few permissions</translation>
    </message>
    <message>
        <source>Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n&apos;envoie rien nulle part. Tout ce qu&apos;il lit reste sur cet ordinateur.</source>
        <translation>Grant everything now, once and for all: Zarn+ won&apos;t ask again in the middle of your work. Nothing sends anything anywhere. Everything it reads stays on this computer.</translation>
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
    <name>PinButton</name>
    <message>
        <source>Détacher la barre</source>
        <translation>Unpin the bar</translation>
    </message>
    <message>
        <source>Garder la barre ouverte</source>
        <translation>Keep the bar open</translation>
    </message>
</context>
<context>
    <name>PlayButton</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>PlaybackButton</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>QuickActions</name>
    <message>
        <source>Envoyé à %@</source>
        <translation>Sent to %@</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>The system prevents Zarn+ from controlling Messages.</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>Sending failed.</translation>
    </message>
    <message>
        <source>Copié</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>« %@ » copié</source>
        <translation>“%@” copied</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>Tout est prêt</source>
        <translation>All set</translation>
    </message>
    <message>
        <source>Alt + Espace</source>
        <translation>Alt + Space</translation>
    </message>
    <message>
        <source>. Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.</source>
        <translation>. Zarn+ lives in the notification area, with no icon in the taskbar.</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou frappez %1</source>
        <translation>Push the pointer against the edge, or press %1</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord (%1 est pris par une autre application)</source>
        <translation>Push the pointer against the edge (%1 is taken by another application)</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou lancez « %1 » par un raccourci clavier du bureau</source>
        <translation>Push the pointer against the edge, or run “%1” from a keyboard shortcut of your desktop</translation>
    </message>
</context>
<context>
    <name>RecentRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>Show in file manager</translation>
    </message>
</context>
<context>
    <name>Recents</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>Plus tôt</source>
        <translation>Earlier</translation>
    </message>
</context>
<context>
    <name>RecentsDetail</name>
    <message>
        <source>Filtrer les récents</source>
        <translation>Filter recents</translation>
    </message>
    <message>
        <source>Lecture de l&apos;index…</source>
        <translation>Reading the index…</translation>
    </message>
    <message>
        <source>Aucun fichier récent</source>
        <translation>No recent files</translation>
    </message>
    <message>
        <source>Rien ne correspond</source>
        <translation>Nothing matches</translation>
    </message>
</context>
<context>
    <name>RecipientPicker</name>
    <message>
        <source>Envoyer à…</source>
        <translation>Send to…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aucune conversation à proposer.</source>
        <translation>No conversation to suggest.</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Marquer comme fait</source>
        <translation>Mark as done</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>En retard</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Sans date</source>
        <translation>No date</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à vos rappels.</source>
        <translation>Zarn+ can only add to your reminders.</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour les voir ici.</source>
        <translation>The system gave it “Add only”. Switch it to “Full access” to see them here.</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos rappels.</source>
        <translation>Zarn+ has no access to your reminders.</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>They are read to be shown here, and nowhere else.</translation>
    </message>
    <message>
        <source>En retard · %1</source>
        <translation>Overdue · %1</translation>
    </message>
    <message>
        <source>Rappel non enregistré : aucune liste n&apos;accueille les nouveaux rappels.</source>
        <translation>Reminder not saved: no list takes new reminders.</translation>
    </message>
    <message>
        <source>Rappel non enregistré : la liste des nouveaux rappels ne répond pas.</source>
        <translation>Reminder not saved: the list for new reminders does not answer.</translation>
    </message>
    <message>
        <source>Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés.</source>
        <translation>Some reminder lists do not answer: the reminders last read from them stay shown.</translation>
    </message>
    <message>
        <source>Pas marqué comme fait, sa liste ne répond pas : %1</source>
        <translation>Not marked as done, its list is not answering: %1</translation>
    </message>
    <message>
        <source>La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l&apos;enregistrer.</source>
        <translation>The list for new reminders is not responding: this reminder will appear if it saves it in the end.</translation>
    </message>
</context>
<context>
    <name>RemindersDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Rien à faire. Profitez-en.</source>
        <translation>Nothing to do. Enjoy it.</translation>
    </message>
    <message>
        <source>Les listes de rappels ne répondent pas.</source>
        <translation>The reminder lists do not answer.</translation>
    </message>
    <message>
        <source>Elles seront lues de nouveau dès qu&apos;elles répondront.</source>
        <translation>They will be read again as soon as they answer.</translation>
    </message>
</context>
<context>
    <name>Safari</name>
    <message>
        <source>Ajouté à la liste de lecture</source>
        <translation>Added to Reading List</translation>
    </message>
    <message>
        <source>Lecture seule : la session que %1 a enregistrée %2.</source>
        <translation>Read only: the session %1 saved %2.</translation>
    </message>
</context>
<context>
    <name>SafariDetail</name>
    <message>
        <source>Ouvrez-le pour retrouver vos onglets ici.</source>
        <translation>Open it to find your tabs here.</translation>
    </message>
    <message>
        <source>Aucun onglet</source>
        <translation>No tabs</translation>
    </message>
    <message>
        <source>Filtrer les onglets</source>
        <translation>Filter tabs</translation>
    </message>
    <message>
        <source>Aucun onglet ne correspond.</source>
        <translation>No tabs match.</translation>
    </message>
    <message>
        <source>%1 est fermé</source>
        <translation>%1 is closed</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>Navigateur introuvable</source>
        <translation>No browser found</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a trouvé ni Firefox ni un navigateur de la famille Chromium sur cet ordinateur.</source>
        <translation>Zarn+ found neither Firefox nor a Chromium-family browser on this computer.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ est nécessaire</source>
        <translation>The Zarn+ extension is needed</translation>
    </message>
    <message>
        <source>Onglets illisibles</source>
        <translation>Tabs can&apos;t be read</translation>
    </message>
    <message>
        <source>%1 est ouvert, mais sans page.</source>
        <translation>%1 is open, but has no page.</translation>
    </message>
</context>
<context>
    <name>SafariTabRow</name>
    <message>
        <source>Fermer l&apos;onglet</source>
        <translation>Close tab</translation>
    </message>
</context>
<context>
    <name>ScreenCapture</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l&apos;écran dans cette session Wayland.</source>
        <translation>No desktop portal answers: Zarn+ can&apos;t capture the screen in this Wayland session.</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas capturer l&apos;écran : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>This desktop&apos;s portal can&apos;t capture the screen: Zarn+ can&apos;t do it in this Wayland session.</translation>
    </message>
</context>
<context>
    <name>ScriptEngine</name>
    <message>
        <source>Le script n&apos;a rendu ni résultat ni erreur.</source>
        <translation>The script returned neither a result nor an error.</translation>
    </message>
    <message>
        <source>Ce bureau ne permet pas de piloter d&apos;autres applications.</source>
        <translation>This desktop can&apos;t control other applications.</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copié</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>Shelf</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>SearchLoupe</name>
    <message>
        <source>Chercher</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Rien ne correspond à « %1 »</source>
        <translation>Nothing matches “%1”</translation>
    </message>
    <message>
        <source>Zarn+ cherche dans ce que vous avez copié, déposé et reçu.</source>
        <translation>Zarn+ searches what you copied, dropped and received.</translation>
    </message>
</context>
<context>
    <name>SessionPasswordWindow</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zarn+ veut %1.</source>
        <translation>Zarn+ wants to %1.</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ShareActions</name>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Envoyer à…</source>
        <translation>Send to…</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source>^[%lld fichier](inflect: true)</source>
        <translation>
            <numerusform>%lld file</numerusform>
            <numerusform>%lld files</numerusform>
        </translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>ShelfCard</name>
    <message>
        <source>Dépôt</source>
        <translation>Shelf</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Release to drop</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>Drag files here</translation>
    </message>
    <message>
        <source>Glissez ici</source>
        <translation>Drag here</translation>
    </message>
</context>
<context>
    <name>ShelfDetail</name>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Release to drop</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>Drag files here</translation>
    </message>
    <message>
        <source>Ils restent à portée, même après un redémarrage, sans être copiés.
Glissez-les hors de Zarn+ pour les reprendre.</source>
        <translation>They stay within reach, even after a restart, without being copied.
Drag them out of Zarn+ to take them back.</translation>
    </message>
    <message>
        <source>Vider</source>
        <translation>Empty</translation>
    </message>
</context>
<context>
    <name>ShelfRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>Show in file manager</translation>
    </message>
    <message>
        <source>Retirer du dépôt</source>
        <translation>Remove from shelf</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Double-clic : ouvrir dans Raccourcis</source>
        <translation>Double-click: open in Shortcuts</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Remove from favorites</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>Add to favorites</translation>
    </message>
    <message>
        <source>Lancer</source>
        <translation>Run</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Raccourcis est introuvable</source>
        <translation>Shortcuts can&apos;t be found</translation>
    </message>
    <message>
        <source>« %@ » ne répond pas</source>
        <translation>“%@” is not responding</translation>
    </message>
    <message>
        <source>« %@ » a échoué</source>
        <translation>“%@” failed</translation>
    </message>
    <message>
        <source>Raccourci terminé</source>
        <translation>Shortcut finished</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>Nothing matches “%@”</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Chercher un raccourci</source>
        <translation>Search shortcuts</translation>
    </message>
    <message>
        <source>Aucun raccourci</source>
        <translation>No shortcuts</translation>
    </message>
    <message>
        <source>Ouvrir Raccourcis</source>
        <translation>Open Shortcuts</translation>
    </message>
    <message>
        <source>Favoris</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>Compte Zarn+</source>
        <translation>Zarn+ account</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>An account keeps your settings from one computer to another.</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>At least 6 characters</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Create an account</translation>
    </message>
</context>
<context>
    <name>SignalLamp</name>
    <message>
        <source>En sommeil</source>
        <translation>Asleep</translation>
    </message>
    <message>
        <source>Clavier confisqué</source>
        <translation>Keyboard taken</translation>
    </message>
    <message>
        <source>La frappe éclaire</source>
        <translation>Typing lights up</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Le phare a besoin de l&apos;autorisation « Surveillance de l&apos;entrée ».</source>
        <translation>The beacon needs the “Input Monitoring” permission.</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Le serveur X refuse l&apos;écoute du clavier à Zarn+ : la surveillance de l&apos;entrée n&apos;est pas accordée.</source>
        <translation>The X server refuses to let Zarn+ listen to the keyboard: input monitoring is not granted.</translation>
    </message>
    <message>
        <source>Autorisation accordée : le système l&apos;applique au prochain lancement de Zarn+.</source>
        <translation>Permission granted: the system applies it the next time Zarn+ starts.</translation>
    </message>
    <message>
        <source>Relancer</source>
        <translation>Relaunch</translation>
    </message>
    <message>
        <source>Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante.</source>
        <translation>No lamp found on this computer: a keyboard without an indicator, or a remote session.</translation>
    </message>
    <message>
        <source>Prêt : la LED répond à chaque touche.</source>
        <translation>Ready: the LED answers every key.</translation>
    </message>
    <message>
        <source>Aucun témoin ni bord à faire battre.</source>
        <translation>No indicator or edge to make blink.</translation>
    </message>
    <message>
        <source>Les claviers refusent Zarn+ : il faut pouvoir écrire dans /dev/input (groupe « input »), puis rouvrir la session.</source>
        <translation>The keyboards refuse Zarn+: it needs write access to /dev/input (the &quot;input&quot; group), then a new session.</translation>
    </message>
    <message>
        <source>Aucun clavier à témoin Verr. Maj. n&apos;est accessible.</source>
        <translation>No keyboard with a Caps Lock light can be reached.</translation>
    </message>
</context>
<context>
    <name>SignalsDetail</name>
    <message>
        <source>Un éclat du témoin Verr. Maj. à chaque touche frappée. Zarn+ ne lit pas ce que vous tapez : le signal qu&apos;il reçoit ne porte aucun caractère.</source>
        <translation>A flash of the Caps Lock light with every key you press. Zarn+ doesn&apos;t read what you type: the signal it receives carries no character.</translation>
    </message>
</context>
<context>
    <name>SignedInView</name>
    <message>
        <source>Se déconnecter</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>Sync now</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés déverrouillé : la session ne sera pas gardée après la fermeture de Zarn+.</source>
        <translation>No unlocked keyring: the session won&apos;t be kept after Zarn+ quits.</translation>
    </message>
</context>
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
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
        <translation>Zarn+ comes back on its own after a restart</translation>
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
        <source>Téléchargement en cours · elle s&apos;installera aussitôt</source>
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
        <source>Le premier essai n&apos;a pas abouti</source>
        <translation>The first attempt didn&apos;t succeed</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Download Zarn+ %1</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>From %1</translation>
    </message>
    <message>
        <source> · une mise à jour attend</source>
        <translation> · an update is waiting</translation>
    </message>
    <message>
        <source>Le curseur contre le bord bas · Alt+Espace est pris par une autre application</source>
        <translation>The pointer against the bottom edge · Alt+Space is taken by another application</translation>
    </message>
</context>
<context>
    <name>Supabase</name>
    <message>
        <source>Adresse invalide</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <source>Réponse inattendue</source>
        <translation>Unexpected response</translation>
    </message>
    <message>
        <source>Erreur %1</source>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>La connexion %1 n&apos;est pas activée sur le service</source>
        <translation>%1 sign-in is not enabled on the service</translation>
    </message>
    <message>
        <source>E-mail ou mot de passe incorrect</source>
        <translation>Wrong email or password</translation>
    </message>
    <message>
        <source>Un compte existe déjà avec cet e-mail</source>
        <translation>An account already exists with this email</translation>
    </message>
    <message>
        <source>Pas de connexion</source>
        <translation>No connection</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable</source>
        <translation>The account service can&apos;t be reached</translation>
    </message>
    <message>
        <source>Vérifiez votre boîte mail pour confirmer le compte</source>
        <translation>Check your mailbox to confirm the account</translation>
    </message>
    <message>
        <source>Date illisible : %1</source>
        <translation>Unreadable date: %1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans un moment</source>
        <translation>Too many attempts: try again in a moment</translation>
    </message>
    <message>
        <source>Le service de comptes est momentanément indisponible</source>
        <translation>The account service is temporarily unavailable</translation>
    </message>
    <message>
        <source>Mot de passe refusé : de 6 caractères à 72 octets</source>
        <translation>Password refused: 6 characters to 72 bytes</translation>
    </message>
    <message>
        <source>Adresse e-mail invalide</source>
        <translation>Invalid e-mail address</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Trop de comptes créés depuis cette adresse : réessayez dans %1</source>
        <translation>Too many accounts created from this address: try again in %1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans %1</source>
        <translation>Too many attempts: try again in %1</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>%lld min</source>
        <translation>%lld min</translation>
    </message>
    <message>
        <source>%lld h %lld min</source>
        <translation>%lld h %lld min</translation>
    </message>
    <message>
        <source>%lld j %lld h</source>
        <translation>%lld d %lld h</translation>
    </message>
    <message>
        <source>NetworkManager est absent : Zarn+ ne peut pas piloter le Wi-Fi.</source>
        <translation>NetworkManager is missing: Zarn+ can&apos;t control Wi-Fi.</translation>
    </message>
    <message>
        <source>logind est absent : Zarn+ ne peut pas verrouiller la session.</source>
        <translation>logind is missing: Zarn+ can&apos;t lock the session.</translation>
    </message>
    <message>
        <source>Aucun serveur X : Zarn+ ne peut pas montrer le bureau.</source>
        <translation>No X server: Zarn+ can&apos;t show the desktop.</translation>
    </message>
    <message>
        <source>Le gestionnaire de fenêtres ne sait pas montrer le bureau.</source>
        <translation>The window manager can&apos;t show the desktop.</translation>
    </message>
    <message>
        <source>La session n&apos;a pas été verrouillée : logind a refusé ou n&apos;a pas répondu.</source>
        <translation>The session was not locked: logind refused or did not answer.</translation>
    </message>
    <message>
        <source>Aucun appareil Wi-Fi trouvé.</source>
        <translation>No Wi-Fi device found.</translation>
    </message>
    <message>
        <source>Aucun serveur de son ne répond : Zarn+ ne peut pas régler le volume.</source>
        <translation>No sound server is answering: Zarn+ cannot set the volume.</translation>
    </message>
</context>
<context>
    <name>SystemTile</name>
    <message>
        <source>activé</source>
        <translation>on</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>SystemView</name>
    <message>
        <source>Corbeille vidée</source>
        <translation>Trash emptied</translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>Wi‑Fi</source>
        <translation>Wi‑Fi</translation>
    </message>
    <message>
        <source>Sourdine</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Verrouiller</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Bureau</source>
        <translation>Desktop</translation>
    </message>
</context>
<context>
    <name>ThinSlider</name>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>ThreadView</name>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>TodoCard</name>
    <message>
        <source>Tout est fait</source>
        <translation>All done</translation>
    </message>
    <message>
        <source>Ajouter une tâche</source>
        <translation>Add a task</translation>
    </message>
    <message>
        <source>Ajouter une première tâche</source>
        <translation>Add a first task</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Mark as to do</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Mark as done</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>Non enregistré</source>
        <translation>Not saved</translation>
    </message>
</context>
<context>
    <name>TodoCardRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Mark as to do</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Mark as done</translation>
    </message>
</context>
<context>
    <name>TodoComposer</name>
    <message>
        <source>Ajouter une tâche…</source>
        <translation>Add a task…</translation>
    </message>
    <message>
        <source>Collage trop long : %L1 lignes gardées</source>
        <translation>Paste too long: %L1 lines kept</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>It contains %n task.</numerusform>
            <numerusform>It contains %n tasks.</numerusform>
        </translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <source>Elle est vide.</source>
        <translation>It is empty.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TodoDocument</name>
    <message>
        <source>Tâches</source>
        <translation>Tasks</translation>
    </message>
</context>
<context>
    <name>TodoDueTag</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Yesterday</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Supprimer…</source>
        <translation>Delete…</translation>
    </message>
</context>
<context>
    <name>TodoListRow</name>
    <message>
        <source>Nom de la liste</source>
        <translation>List name</translation>
    </message>
    <message>
        <source>Options de la liste</source>
        <translation>List options</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>Listes</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>Nouvelle liste</source>
        <translation>New list</translation>
    </message>
    <message>
        <source>Nom de la liste</source>
        <translation>List name</translation>
    </message>
    <message>
        <source>Rien à faire pour l&apos;instant.</source>
        <translation>Nothing to do for now.</translation>
    </message>
    <message>
        <source>Notez une tâche dans le champ du haut.</source>
        <translation>Jot down a task in the field at the top.</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Effacer les terminées</source>
        <translation>Clear completed</translation>
    </message>
    <message>
        <source>Tout est fait</source>
        <translation>All done</translation>
    </message>
    <message>
        <source>Chargement de la liste…</source>
        <translation>Loading the list…</translation>
    </message>
    <message>
        <source>La liste ne peut pas être enregistrée : %1. Vos modifications restent ici et seront enregistrées dès que possible.</source>
        <translation>The list can&apos;t be saved: %1. Your changes stay here and will be saved as soon as possible.</translation>
    </message>
    <message>
        <source>Une copie de vos tâches est gardée dans %1</source>
        <translation>A copy of your tasks is kept in %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Masquer cet avis</source>
        <translation>Hide this notice</translation>
    </message>
    <message>
        <source>Zarn+ est resté ouvert : vos tâches ne peuvent être enregistrées nulle part (%1). Faites de la place sur le disque avant de quitter, sinon elles seront perdues.</source>
        <translation>Zarn+ stayed open: your tasks can&apos;t be saved anywhere (%1). Free some disk space before quitting, or they will be lost.</translation>
    </message>
    <message>
        <source>La copie %1 ne peut pas être lue.</source>
        <translation>The copy %1 can&apos;t be read.</translation>
    </message>
    <message>
        <source>Récupérer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Remettre dans la liste les tâches de cette copie</source>
        <translation>Put this copy&apos;s tasks back into the list</translation>
    </message>
</context>
<context>
    <name>TodoQuickDue</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>Semaine prochaine</source>
        <translation>Next week</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>TodoStarButton</name>
    <message>
        <source>Retirer l&apos;étoile</source>
        <translation>Remove star</translation>
    </message>
    <message>
        <source>Marquer comme importante</source>
        <translation>Mark as important</translation>
    </message>
</context>
<context>
    <name>TodoStore</name>
    <message>
        <source>Tâche supprimée</source>
        <translation>Task deleted</translation>
    </message>
    <message>
        <source>Terminées effacées</source>
        <translation>Completed cleared</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>“%1” deleted</translation>
    </message>
</context>
<context>
    <name>TodoTaskRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Mark as to do</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Mark as done</translation>
    </message>
    <message>
        <source>Supprimer la tâche</source>
        <translation>Delete task</translation>
    </message>
    <message>
        <source>Titre de la tâche</source>
        <translation>Task title</translation>
    </message>
    <message>
        <source>Ajouter une note…</source>
        <translation>Add a note…</translation>
    </message>
</context>
<context>
    <name>TodoUndoToast</name>
    <message>
        <source>Annuler</source>
        <comment>todo.undo</comment>
        <extracomment>todo.undo</extracomment>
        <translation>Undo</translation>
    </message>
</context>
<context>
    <name>ToolStrip</name>
    <message>
        <source>Prélever une couleur à l&apos;écran</source>
        <translation>Pick a color on screen</translation>
    </message>
    <message>
        <source>Capturer une zone de l&apos;écran vers le Dépôt</source>
        <translation>Capture an area of the screen to the Shelf</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Passer la barre en haut</source>
        <translation>Move the bar to the top</translation>
    </message>
    <message>
        <source>Passer la barre en bas</source>
        <translation>Move the bar to the bottom</translation>
    </message>
    <message>
        <source>Notes · %1</source>
        <translation>Notes · %1</translation>
    </message>
    <message>
        <source>Bloc-notes</source>
        <translation>Scratchpad</translation>
    </message>
    <message>
        <source>Terminer la réorganisation</source>
        <translation>Finish rearranging</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil</source>
        <translation>Rearrange home</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>en pause</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>Allumer le phare · la LED clignote quand vous tapez</source>
        <translation>Turn on the beacon · the LED blinks as you type</translation>
    </message>
    <message>
        <source>Le phare attend une autorisation · voir ce qui manque</source>
        <translation>The beacon is waiting for a permission · see what&apos;s missing</translation>
    </message>
    <message>
        <source>Éteindre le phare</source>
        <translation>Turn off the beacon</translation>
    </message>
    <message>
        <source>Note copiée</source>
        <translation>Note copied</translation>
    </message>
    <message>
        <source>%1 copié</source>
        <translation>%1 copied</translation>
    </message>
    <message>
        <source>Capture déposée</source>
        <translation>Capture dropped</translation>
    </message>
</context>
<context>
    <name>TrashTile</name>
    <message>
        <source>Confirmer le vidage de la corbeille</source>
        <translation>Confirm emptying the trash</translation>
    </message>
    <message>
        <source>Vider la corbeille</source>
        <translation>Empty the trash</translation>
    </message>
    <message>
        <source>vide</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Corbeille vidée</source>
        <translation>Trash emptied</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Trash</translation>
    </message>
    <message>
        <source>%1 dedans</source>
        <translation>%1 inside</translation>
    </message>
</context>
<context>
    <name>UniversalSearchField</name>
    <message>
        <source>Chercher</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Space</translation>
    </message>
    <message>
        <source>Fermer la recherche</source>
        <translation>Close search</translation>
    </message>
</context>
<context>
    <name>UnreadBadge</name>
    <message>
        <source>%1 messages non lus</source>
        <translation>%1 unread messages</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <source>Ouvrir la page de téléchargement</source>
        <translation>Open the download page</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UpdateCheckWindow</name>
    <message>
        <source>Recherche de mises à jour…</source>
        <translation>Checking for updates…</translation>
    </message>
    <message>
        <source>Zarn+ est à jour.</source>
        <translation>Zarn+ is up to date.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Zarn+ %1 est disponible.</source>
        <translation>Zarn+ %1 is available.</translation>
    </message>
    <message>
        <source>Elle s&apos;installe depuis la page de téléchargement.</source>
        <translation>It installs from the download page.</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour ne répond pas.</source>
        <translation>The update server is not responding.</translation>
    </message>
    <message>
        <source>La liste des mises à jour est illisible.</source>
        <translation>The update list can&apos;t be read.</translation>
    </message>
    <message>
        <source>Les mises à jour s&apos;installent depuis la page de téléchargement.</source>
        <translation>Updates install from the download page.</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour n&apos;a pas donné la liste.</source>
        <translation>The update server did not give the list.</translation>
    </message>
</context>
<context>
    <name>UpdateNotchBadge</name>
    <message>
        <source>Une mise à jour attend</source>
        <translation>An update is waiting</translation>
    </message>
</context>
<context>
    <name>UpdatePill</name>
    <message>
        <source>Mise à jour %1 disponible</source>
        <translation>Update %1 available</translation>
    </message>
</context>
<context>
    <name>VolumeSlider</name>
    <message>
        <source>Couper le son</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Rendre le son</source>
        <translation>Unmute</translation>
    </message>
</context>
<context>
    <name>Weather</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Ciel dégagé</source>
        <translation>Clear sky</translation>
    </message>
    <message>
        <source>Plutôt dégagé</source>
        <translation>Mostly clear</translation>
    </message>
    <message>
        <source>Éclaircies</source>
        <translation>Partly cloudy</translation>
    </message>
    <message>
        <source>Couvert</source>
        <translation>Overcast</translation>
    </message>
    <message>
        <source>Brouillard</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Bruine</source>
        <translation>Drizzle</translation>
    </message>
    <message>
        <source>Bruine verglaçante</source>
        <translation>Freezing drizzle</translation>
    </message>
    <message>
        <source>Pluie</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>Forte pluie</source>
        <translation>Heavy rain</translation>
    </message>
    <message>
        <source>Pluie verglaçante</source>
        <translation>Freezing rain</translation>
    </message>
    <message>
        <source>Neige</source>
        <translation>Snow</translation>
    </message>
    <message>
        <source>Forte neige</source>
        <translation>Heavy snow</translation>
    </message>
    <message>
        <source>Averses</source>
        <translation>Showers</translation>
    </message>
    <message>
        <source>Fortes averses</source>
        <translation>Heavy showers</translation>
    </message>
    <message>
        <source>Averses de neige</source>
        <translation>Snow showers</translation>
    </message>
    <message>
        <source>Orage</source>
        <translation>Thunderstorm</translation>
    </message>
    <message>
        <source>Orage et grêle</source>
        <translation>Thunderstorm with hail</translation>
    </message>
    <message>
        <source>Temps inconnu</source>
        <translation>Unknown weather</translation>
    </message>
    <message>
        <source>Hors ligne : la météo reviendra avec le réseau.</source>
        <translation>Offline: the weather will come back with the network.</translation>
    </message>
    <message>
        <source>Le service météo ne répond pas pour l&apos;instant.</source>
        <translation>The weather service is not responding right now.</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>Unavailable</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>À jour à %@ · Open-Meteo</source>
        <translation>Updated at %@ · Open-Meteo</translation>
    </message>
    <message>
        <source>Tapez le nom d&apos;une autre ville.</source>
        <translation>Type the name of another city.</translation>
    </message>
    <message>
        <source>Tapez le nom de votre ville.</source>
        <translation>Type the name of your city.</translation>
    </message>
    <message>
        <source>Recherche…</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>Aucune ville de ce nom.</source>
        <translation>No city by that name.</translation>
    </message>
</context>
<context>
    <name>WeatherCard</name>
    <message>
        <source>Le temps d&apos;une ville, d&apos;un coup d&apos;œil.</source>
        <translation>A city&apos;s weather, at a glance.</translation>
    </message>
    <message>
        <source>Choisir une ville</source>
        <translation>Choose a city</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>WeatherCityButton</name>
    <message>
        <source>Changer de ville</source>
        <translation>Change city</translation>
    </message>
</context>
<context>
    <name>WeatherCityPicker</name>
    <message>
        <source>Chercher une ville…</source>
        <translation>Search for a city…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aucune localisation : Zarn+ ne connaît que la ville que vous tapez. Données Open-Meteo.</source>
        <translation>No location: Zarn+ only knows the city you type. Data from Open-Meteo.</translation>
    </message>
</context>
<context>
    <name>WeatherPage</name>
    <message>
        <source>Lecture de la météo…</source>
        <translation>Reading the weather…</translation>
    </message>
    <message>
        <source>Zarn+ réessaiera quand vous rouvrirez le panneau, dans deux minutes au plus tôt.</source>
        <translation>Zarn+ will try again when you reopen the panel, in two minutes at the earliest.</translation>
    </message>
    <message>
        <source>Changer de ville</source>
        <translation>Change city</translation>
    </message>
</context>
<context>
    <name>WebBrowsers</name>
    <message>
        <source>Le fichier de session de Firefox est endommagé.</source>
        <translation>Firefox&apos;s session file is damaged.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une session de Firefox.</source>
        <translation>This file is not a Firefox session.</translation>
    </message>
    <message>
        <source>La session de Firefox est trop grande pour être lue.</source>
        <translation>Firefox&apos;s session is too large to read.</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas encore enregistré sa session.</source>
        <translation>Firefox hasn&apos;t saved its session yet.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ a donné une réponse illisible.</source>
        <translation>The Zarn+ extension gave an unreadable answer.</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas de liste de lecture.</source>
        <translation>Firefox has no reading list.</translation>
    </message>
    <message>
        <source>La page n&apos;a pas été ajoutée à la liste de lecture.</source>
        <translation>The page wasn&apos;t added to the reading list.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ donne les onglets en direct, les active et les ferme. Dans Firefox : about:addons › Installer un module depuis un fichier › %1. Pour tous les utilisateurs : une règle « Extensions » dans %2.</source>
        <translation>The Zarn+ extension gives the tabs live, and brings them to the front and closes them. In Firefox: about:addons › Install Add-on From File › %1. For every user: an “Extensions” policy in %2.</translation>
    </message>
    <message>
        <source>%1 ne montre ses onglets qu&apos;à l&apos;extension Zarn+. Dans %1 : chrome://extensions › Mode développeur › Charger l&apos;extension non empaquetée › %2. Pour tous les utilisateurs : une règle « ExtensionInstallForcelist » dans %3.</source>
        <translation>%1 shows its tabs only to the Zarn+ extension. In %1: chrome://extensions › Developer mode › Load unpacked › %2. For every user: an “ExtensionInstallForcelist” policy in %3.</translation>
    </message>
    <message>
        <source>L&apos;onglet n&apos;a pas pu être atteint.</source>
        <translation>The tab couldn&apos;t be reached.</translation>
    </message>
    <message>
        <source>Sans l&apos;extension Zarn+, %1 ne laisse pas Zarn+ agir sur ses onglets.</source>
        <translation>Without the Zarn+ extension, %1 doesn&apos;t let Zarn+ act on its tabs.</translation>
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
        <translation>Calendar</translation>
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
        <source>Au bord de l&apos;écran.</source>
        <translation>At the edge of the screen.</translation>
    </message>
    <message>
        <source>Votre musique, vos messages, votre agenda et votre bureau :
tout ce qu&apos;on va chercher dix fois par jour,
sans quitter des yeux ce qu&apos;on fait.</source>
        <translation>Your music, your messages, your calendar and your desktop:
everything you reach for ten times a day,
without taking your eyes off what you&apos;re doing.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n&apos;en sort jamais.</source>
        <translation>What Zarn+ reads on this computer (messages, calendar, clipboard) never leaves it.</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryPanel</name>
    <message>
        <source>Choisir une carte</source>
        <translation>Choose a card</translation>
    </message>
    <message>
        <source>Grande place</source>
        <translation>Large spot</translation>
    </message>
    <message>
        <source>Petite place</source>
        <translation>Small spot</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryRow</name>
    <message>
        <source>Remettre %1</source>
        <translation>Put back %1</translation>
    </message>
    <message>
        <source>Poser %1</source>
        <translation>Place %1</translation>
    </message>
</context>
<context>
    <name>WorldClockSettingsPage</name>
    <message>
        <source>Vos horloges · deux ou trois</source>
        <translation>Your clocks · two or three</translation>
    </message>
    <message>
        <source>Mise à jour chaque minute, panneau ouvert seulement.</source>
        <translation>Updated every minute, only while the panel is open.</translation>
    </message>
    <message>
        <source>Ajouter une ville</source>
        <translation>Add a city</translation>
    </message>
    <message>
        <source>Tokyo, Lima, Oslo…</source>
        <translation>Tokyo, Lima, Oslo…</translation>
    </message>
</context>
<context>
    <name>ZarnSwitch</name>
    <message>
        <source>activé</source>
        <translation>on</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>zarn::AppcastUpdater</name>
    <message>
        <source>Aucun flux de mises à jour n&apos;est configuré.</source>
        <translation>No update feed is configured.</translation>
    </message>
    <message>
        <source>le serveur a répondu %1</source>
        <translation>the server answered %1</translation>
    </message>
    <message>
        <source>la liste dépasse %L1 octets</source>
        <translation>the list is larger than %L1 bytes</translation>
    </message>
    <message>
        <source>aucune réponse en %1 s</source>
        <translation>no answer in %1 s</translation>
    </message>
</context>
<context>
    <name>zarn::ContactsModule</name>
    <message>
        <source>Appeler</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Écrire un e-mail</source>
        <translation>Send an email</translation>
    </message>
    <message>
        <source>Appeler %1</source>
        <translation>Call %1</translation>
    </message>
    <message>
        <source>FaceTime audio %1</source>
        <translation>FaceTime audio %1</translation>
    </message>
    <message>
        <source>Copier %1</source>
        <translation>Copy %1</translation>
    </message>
    <message>
        <source>Écrire à %1</source>
        <translation>Write to %1</translation>
    </message>
    <message>
        <source>Ouvrir dans Contacts</source>
        <translation>Open in Contacts</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos contacts.</source>
        <translation>Zarn+ has no access to your contacts.</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>They are read to be shown here, and nowhere else.</translation>
    </message>
    <message>
        <source>Lecture du carnet…</source>
        <translation>Reading the address book…</translation>
    </message>
    <message>
        <source>Personne à ce nom.</source>
        <translation>No one by that name.</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu.</source>
        <translation>The address book could not be read.</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu : voici les derniers contacts lus.</source>
        <translation>The address book could not be read: these are the contacts last read.</translation>
    </message>
</context>
<context>
    <name>zarn::HomeColors</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>At the edge of the screen.</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingFlow</name>
    <message>
        <source>Dans la fenêtre qui s&apos;ouvre : retirez Zarn+ s&apos;il y figure déjà, puis glissez-y l&apos;application révélée dans le gestionnaire de fichiers.</source>
        <translation>In the window that opens: remove Zarn+ if it&apos;s already there, then drag in the application shown in the file manager.</translation>
    </message>
    <message>
        <source>Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s&apos;ouvre.</source>
        <translation>The system has already answered this question: check Zarn+ in the pane that opens.</translation>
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
    <name>zarn::PermissionCenter</name>
    <message>
        <source>Refusé pour %1.</source>
        <translation>Denied for %1.</translation>
    </message>
    <message>
        <source>Pour piloter %1 sans quitter des yeux ce que vous faites.</source>
        <translation>To control %1 without taking your eyes off what you&apos;re doing.</translation>
    </message>
    <message>
        <source>Contrôler vos applications</source>
        <translation>Control your applications</translation>
    </message>
    <message>
        <source>Accéder aux contacts</source>
        <translation>Access contacts</translation>
    </message>
    <message>
        <source>Pour afficher les noms de vos correspondants plutôt que leurs numéros.</source>
        <translation>To show your correspondents&apos; names rather than their numbers.</translation>
    </message>
    <message>
        <source>Voir votre agenda</source>
        <translation>See your calendar</translation>
    </message>
    <message>
        <source>Pour afficher vos rendez-vous du jour et le lien de la réunion en cours.</source>
        <translation>To show today&apos;s appointments and the link of the current meeting.</translation>
    </message>
    <message>
        <source>Voir vos rappels</source>
        <translation>See your reminders</translation>
    </message>
    <message>
        <source>Pour afficher vos rappels du jour et en cocher sans ouvrir Rappels.</source>
        <translation>To show today&apos;s reminders and tick them off without opening Reminders.</translation>
    </message>
    <message>
        <source>Voir la frappe, pour le phare</source>
        <translation>See typing, for the beacon</translation>
    </message>
    <message>
        <source>Pour que la LED du clavier puisse clignoter à chaque touche. Zarn+ ne lit jamais ce que vous tapez : le signal ne porte aucun caractère.</source>
        <translation>So the keyboard LED can blink with every key. Zarn+ never reads what you type: the signal carries no character.</translation>
    </message>
    <message>
        <source>Lire vos conversations</source>
        <translation>Read your conversations</translation>
    </message>
    <message>
        <source>Messages range ses conversations dans un dossier protégé par le système.</source>
        <translation>Messages keeps its conversations in a folder the system protects.</translation>
    </message>
    <message>
        <source>%1 et %2</source>
        <translation>%1 and %2</translation>
    </message>
</context>
<context>
    <name>zarn::PortalHotKeyGrab</name>
    <message>
        <source>Ouvrir ou fermer le panneau de Zarn+</source>
        <translation>Open or close the Zarn+ panel</translation>
    </message>
</context>
<context>
    <name>zarn::RecentsModule</name>
    <message>
        <source>« %1 » n&apos;existe plus.</source>
        <translation>“%1” no longer exists.</translation>
    </message>
</context>
<context>
    <name>zarn::TodoPageController</name>
    <message>
        <source>Terminées</source>
        <translation>Completed</translation>
    </message>
</context>
<context>
    <name>zarn::TodoStore</name>
    <message>
        <source>le lien de la liste mène à %1, qui n&apos;existe pas</source>
        <translation>the list&apos;s link leads to %1, which does not exist</translation>
    </message>
    <message>
        <source>un autre fichier a pris sa place et ne peut pas être mis de côté</source>
        <translation>another file has taken its place and cannot be moved aside</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>votre quota d&apos;espace disque est atteint</source>
        <translation>your disk quota is used up</translation>
    </message>
    <message>
        <source>le disque n&apos;accepte que la lecture</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>l&apos;accès au dossier est refusé</source>
        <translation>access to the folder is denied</translation>
    </message>
    <message>
        <source>le disque signale une erreur d&apos;écriture</source>
        <translation>the disk reports a write error</translation>
    </message>
    <message>
        <source>un fichier occupe la place d&apos;un dossier de la liste</source>
        <translation>a file is in the place of one of the list&apos;s folders</translation>
    </message>
    <message>
        <source>le dossier de la liste a disparu</source>
        <translation>the list&apos;s folder has disappeared</translation>
    </message>
    <message>
        <source>les liens de la liste tournent en rond</source>
        <translation>the list&apos;s links go round in a circle</translation>
    </message>
    <message>
        <source>erreur inattendue du système de fichiers</source>
        <translation>unexpected file system error</translation>
    </message>
</context>
</TS>
