<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>Account</name>
    <message>
        <source>Synchronisé</source>
        <translation>Synchronisiert</translation>
    </message>
    <message>
        <source>Déconnecté</source>
        <translation>Abgemeldet</translation>
    </message>
    <message>
        <source>Jamais synchronisé</source>
        <translation>Nie synchronisiert</translation>
    </message>
    <message>
        <source>Créer le compte</source>
        <translation>Konto erstellen</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>J&apos;ai déjà un compte</source>
        <translation>Ich habe schon ein Konto</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Konto erstellen</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Angemeldet</translation>
    </message>
    <message>
        <source>Compte créé</source>
        <translation>Konto erstellt</translation>
    </message>
    <message>
        <source>Une erreur est survenue</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Synchronisation impossible</source>
        <translation>Synchronisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Synchronisé %1</source>
        <translation>Synchronisiert %1</translation>
    </message>
</context>
<context>
    <name>AnswerBlock</name>
    <message>
        <source>Copier</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Ouvrir dans Dictionnaire</source>
        <translation>Im Wörterbuch öffnen</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>ce n&apos;est pas un flux RSS</source>
        <translation>kein RSS-Feed</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>document vide</source>
        <translation>leeres Dokument</translation>
    </message>
</context>
<context>
    <name>AppleNotesComposer</name>
    <message>
        <source>Nouvelle note…</source>
        <translation>Neue Notiz…</translation>
    </message>
</context>
<context>
    <name>AppleNotesDetail</name>
    <message>
        <source>Automatisation refusée</source>
        <translation>Automatisierung verweigert</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de lire vos notes. Autorisez-le dans les Paramètres.</source>
        <translation>Das System hindert Zarn+ daran, Ihre Notizen zu lesen. Erlauben Sie es in den Einstellungen.</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Filtrer les notes</source>
        <translation>Notizen filtern</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>Keine Notizen</translation>
    </message>
    <message>
        <source>Aucune note ne correspond.</source>
        <translation>Keine Notiz passt.</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut ni lire ni écrire de notes</source>
        <translation>Dieser Computer kann keine Notizen lesen oder schreiben</translation>
    </message>
    <message>
        <source>Connexion à Gnote…</source>
        <translation>Verbindung zu Gnote …</translation>
    </message>
    <message>
        <source>Gnote s&apos;ouvre en coulisse : vos notes arrivent.</source>
        <translation>Gnote öffnet sich im Hintergrund: Ihre Notizen kommen gleich.</translation>
    </message>
    <message>
        <source>Écrivez-en une ci-dessus : elle ira dans Gnote.</source>
        <translation>Schreiben Sie oben eine: Sie landet in Gnote.</translation>
    </message>
</context>
<context>
    <name>Appointment</name>
    <message>
        <source>Sans titre</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>in %1 Min.</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>in %1 Std.</translation>
    </message>
</context>
<context>
    <name>AppointmentRow</name>
    <message>
        <source>· en cours</source>
        <translation>· läuft</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>Im Kalender öffnen</translation>
    </message>
</context>
<context>
    <name>ArrangeBadge</name>
    <message>
        <source>Retirer de l&apos;accueil</source>
        <translation>Von der Startseite entfernen</translation>
    </message>
    <message>
        <source>Choisir une carte pour cette place</source>
        <translation>Karte für diesen Platz wählen</translation>
    </message>
    <message>
        <source>Remettre sur l&apos;accueil</source>
        <translation>Zurück auf die Startseite</translation>
    </message>
</context>
<context>
    <name>ArrangeBar</name>
    <message>
        <source>Glissez pour ranger, « − » pour retirer.</source>
        <translation>Ziehen zum Ordnen, „−“ zum Entfernen.</translation>
    </message>
    <message>
        <source>Glissez pour ranger.</source>
        <translation>Ziehen zum Ordnen.</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte avec « − ».</source>
        <translation>Entfernen Sie zuerst eine Karte mit „−“.</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte.</source>
        <translation>Entfernen Sie zuerst eine Karte.</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Tout remettre</source>
        <translation>Alle zurücklegen</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>AttachmentFileRow</name>
    <message>
        <source>Pièce jointe %1, cliquer pour ouvrir</source>
        <translation>Anhang %1, zum Öffnen klicken</translation>
    </message>
</context>
<context>
    <name>AttachmentView</name>
    <message>
        <source>Photo, cliquer pour ouvrir</source>
        <translation>Foto, zum Öffnen klicken</translation>
    </message>
    <message>
        <source>Pièce jointe indisponible</source>
        <translation>Anhang nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>BackChevron</name>
    <message>
        <source>Retour</source>
        <translation>Zurück</translation>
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
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>Plus rien aujourd&apos;hui</source>
        <translation>Heute nichts mehr</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda.</source>
        <translation>Zarn+ kann Ihrem Kalender nur etwas hinzufügen.</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour voir vos rendez-vous ici.</source>
        <translation>Das System hat ihm „Nur hinzufügen“ gegeben. Stellen Sie auf „Vollzugriff“, um Ihre Termine hier zu sehen.</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à votre agenda.</source>
        <translation>Zarn+ hat keinen Zugriff auf Ihren Kalender.</translation>
    </message>
    <message>
        <source>Rien n&apos;en sort : vos rendez-vous sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Nichts verlässt das Gerät: Ihre Termine werden nur gelesen, um sie hier zu zeigen.</translation>
    </message>
    <message>
        <source>Agenda injoignable</source>
        <translation>Kalender nicht erreichbar</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Injoignable</source>
        <translation>Nicht erreichbar</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : voici les rendez-vous lus avant.</source>
        <translation>Der Kalenderdienst antwortet nicht: Dies sind die zuvor gelesenen Termine.</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas.</source>
        <translation>Der Kalenderdienst antwortet nicht.</translation>
    </message>
    <message>
        <source>Vos agendas sont listés, mais le service qui lit leurs rendez-vous est injoignable. Ils s&apos;afficheront ici dès qu&apos;il répondra.</source>
        <translation>Ihre Kalender sind aufgeführt, aber der Dienst, der ihre Termine liest, ist nicht erreichbar. Sie erscheinen hier, sobald er antwortet.</translation>
    </message>
</context>
<context>
    <name>CalendarCard</name>
    <message>
        <source>Agenda</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>CalendarDetail</name>
    <message>
        <source>Plus rien aujourd&apos;hui.</source>
        <translation>Heute nichts mehr.</translation>
    </message>
</context>
<context>
    <name>CityResultRow</name>
    <message>
        <source>Ajouter %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>lien</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>%lld lignes</source>
        <translation>%lld Zeilen</translation>
    </message>
    <message>
        <source>1 caractère</source>
        <translation>1 Zeichen</translation>
    </message>
    <message>
        <source>%lld caractères</source>
        <translation>%lld Zeichen</translation>
    </message>
    <message>
        <source>Copiez quelque chose : ça apparaîtra ici.</source>
        <translation>Kopieren Sie etwas: Es erscheint hier.</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>Nichts passt zu „%@“</translation>
    </message>
</context>
<context>
    <name>ClipboardDetail</name>
    <message>
        <source>Rechercher</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Confirmer l&apos;effacement</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Effacer l&apos;historique</source>
        <translation>Verlauf löschen</translation>
    </message>
</context>
<context>
    <name>ClipboardRow</name>
    <message>
        <source>Copié</source>
        <translation>Kopiert</translation>
    </message>
</context>
<context>
    <name>ClipboardSummary</name>
    <message>
        <source>Copié</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Rien de copié</source>
        <translation>Nichts kopiert</translation>
    </message>
</context>
<context>
    <name>ClockSettingRow</name>
    <message>
        <source>Retirer %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>Clocks</name>
    <message>
        <source>même heure</source>
        <translation>gleiche Zeit</translation>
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
        <translation>Höchstens drei Uhren: Entfernen Sie eine, um eine andere hinzuzufügen.</translation>
    </message>
    <message>
        <source>Le nom d&apos;une ville, d&apos;un pays ou d&apos;un fuseau.</source>
        <translation>Der Name einer Stadt, eines Landes oder einer Zeitzone.</translation>
    </message>
    <message>
        <source>Lecture des fuseaux…</source>
        <translation>Zeitzonen werden gelesen…</translation>
    </message>
    <message>
        <source>Aucune ville à ce nom. Essayez son nom anglais, ou le pays.</source>
        <translation>Keine Stadt mit diesem Namen. Versuchen Sie den englischen Namen oder das Land.</translation>
    </message>
</context>
<context>
    <name>ColorSampler</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas prélever de couleur dans cette session Wayland.</source>
        <translation>Kein Desktop-Portal antwortet: Zarn+ kann in dieser Wayland-Sitzung keine Farbe aufnehmen.</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas prélever de couleur : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>Das Portal dieses Desktops kann keine Farbe aufnehmen: Zarn+ kann es in dieser Wayland-Sitzung nicht.</translation>
    </message>
</context>
<context>
    <name>ContactsDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Erlauben</translation>
    </message>
</context>
<context>
    <name>ContactsSearchField</name>
    <message>
        <source>Rechercher un contact…</source>
        <translation>Kontakt suchen…</translation>
    </message>
</context>
<context>
    <name>CopyLinkButton</name>
    <message>
        <source>Lien copié</source>
        <translation>Link kopiert</translation>
    </message>
    <message>
        <source>Copier le lien</source>
        <translation>Link kopieren</translation>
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
        <translation>T</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>C&apos;est aujourd&apos;hui</source>
        <translation>Heute ist es so weit</translation>
    </message>
    <message>
        <source>Choisissez un jour dans le mois.</source>
        <translation>Wählen Sie einen Tag im Monat.</translation>
    </message>
    <message>
        <source>Dans %lld j %lld h</source>
        <translation>In %lld T %lld h</translation>
    </message>
    <message>
        <source>Dans %lld h %lld min</source>
        <translation>In %lld h %lld Min.</translation>
    </message>
    <message>
        <source>Passé depuis %lld j</source>
        <translation>Seit %lld T vorbei</translation>
    </message>
    <message>
        <source>%lld j</source>
        <translation>%lld T</translation>
    </message>
    <message>
        <source>%lld h</source>
        <translation>%lld h</translation>
    </message>
    <message>
        <source>%lld min</source>
        <translation>%lld Min.</translation>
    </message>
    <message>
        <source>Il y a %lld j</source>
        <translation>Vor %lld T</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>Choisir une date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Wählen</translation>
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
        <translation>Urlaub</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Une heure plus tôt</source>
        <translation>Eine Stunde früher</translation>
    </message>
    <message>
        <source>Une heure plus tard</source>
        <translation>Eine Stunde später</translation>
    </message>
    <message>
        <source>Effacer la date</source>
        <translation>Datum löschen</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>Nächster Monat</translation>
    </message>
</context>
<context>
    <name>CurrentTabHeader</name>
    <message>
        <source>Ajouter à la liste de lecture</source>
        <translation>Zur Leseliste hinzufügen</translation>
    </message>
</context>
<context>
    <name>DaylightMark</name>
    <message>
        <source>Il fait jour</source>
        <translation>Es ist Tag</translation>
    </message>
    <message>
        <source>Il fait nuit</source>
        <translation>Es ist Nacht</translation>
    </message>
</context>
<context>
    <name>DesktopFacilities</name>
    <message>
        <source>Le raccourci du bureau</source>
        <translation>Das Tastenkürzel des Desktops</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Le panneau s&apos;ouvre aussi depuis ce menu.</source>
        <translation>Auf diesem Wayland-Desktop läuft Zarn+ über XWayland: Den Zeiger gegen den Rand zu drücken öffnet das Panel, aber Alt+Leertaste reagiert nur, solange eine X11-Anwendung die Tastatur hat. Das Panel öffnet sich auch über dieses Menü.</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Ailleurs, un raccourci clavier du bureau qui lance « zarnplus --toggle » l&apos;ouvre, comme le menu de Zarn+ dans la zone de notification.</source>
        <translation>Auf diesem Wayland-Desktop läuft Zarn+ über XWayland: Den Zeiger gegen den Rand zu drücken öffnet das Panel, aber Alt+Leertaste reagiert nur, solange eine X11-Anwendung die Tastatur hat. Sonst öffnet es ein Tastaturkürzel des Desktops, das „zarnplus --toggle“ ausführt, ebenso wie das Zarn+-Menü im Infobereich.</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>Copié</source>
        <translation>Kopiert</translation>
    </message>
</context>
<context>
    <name>DictionaryDetail</name>
    <message>
        <source>sérendipité</source>
        <translation>Serendipität</translation>
    </message>
    <message>
        <source>Un mot, un calcul, une conversion…</source>
        <translation>Ein Wort, eine Rechnung, eine Umrechnung…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rien dans le dictionnaire</source>
        <translation>Nichts im Wörterbuch</translation>
    </message>
    <message>
        <source>Essayez</source>
        <translation>Versuchen Sie</translation>
    </message>
    <message>
        <source>Le serveur de dictionnaire ne répond pas</source>
        <translation>Der Wörterbuchserver antwortet nicht</translation>
    </message>
</context>
<context>
    <name>DropTarget</name>
    <message>
        <source>Ils resteront à portée sans être copiés.</source>
        <translation>Sie bleiben griffbereit, ohne kopiert zu werden.</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Loslassen zum Ablegen</translation>
    </message>
    <message>
        <source>Déposez vos fichiers</source>
        <translation>Dateien hier ablegen</translation>
    </message>
    <message>
        <source>Déposé</source>
        <translation>Abgelegt</translation>
    </message>
    <message>
        <source>%1 fichiers déposés</source>
        <translation>%1 Dateien abgelegt</translation>
    </message>
</context>
<context>
    <name>FaceEnrollmentView</name>
    <message>
        <source>Portez ou retirez vos lunettes pendant cette nouvelle capture.</source>
        <translation>Setzen Sie für diese neue Aufnahme Ihre Brille auf oder ab.</translation>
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
    <message>
        <source>Pas assez d&apos;angles captés. Réessayez, en tournant lentement la tête.</source>
        <translation>Zu wenige Blickwinkel erfasst. Versuchen Sie es erneut und drehen Sie den Kopf langsam.</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Le verrou est activé.</source>
        <translation>Gespeichert. Die Sperre ist aktiv.</translation>
    </message>
    <message>
        <source>Placez votre visage devant la caméra.</source>
        <translation>Halten Sie Ihr Gesicht vor die Kamera.</translation>
    </message>
    <message>
        <source>Rapprochez-vous un peu.</source>
        <translation>Kommen Sie etwas näher.</translation>
    </message>
    <message>
        <source>Centrez votre visage.</source>
        <translation>Zentrieren Sie Ihr Gesicht.</translation>
    </message>
    <message>
        <source>Gardez les yeux ouverts.</source>
        <translation>Lassen Sie die Augen offen.</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran, sans bouger…</source>
        <translation>Schauen Sie auf den Bildschirm, ohne sich zu bewegen…</translation>
    </message>
    <message>
        <source>Tournez lentement la tête, en cercle.</source>
        <translation>Drehen Sie den Kopf langsam im Kreis.</translation>
    </message>
    <message>
        <source>Encore un peu…</source>
        <translation>Noch ein wenig…</translation>
    </message>
    <message>
        <source>Apparence ajoutée</source>
        <translation>Erscheinungsbild hinzugefügt</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>Erscheinungsbild hinzufügen</translation>
    </message>
    <message>
        <source>Profil ajouté</source>
        <translation>Profil hinzugefügt</translation>
    </message>
    <message>
        <source>Nouveau profil de visage</source>
        <translation>Neues Gesichtsprofil</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Le système demande l&apos;accès à la caméra.</source>
        <translation>Das System fragt nach Zugriff auf die Kamera.</translation>
    </message>
    <message>
        <source>La caméra démarre…</source>
        <translation>Die Kamera startet…</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Portez ou retirez vos lunettes pour ajouter l&apos;autre apparence.</source>
        <translation>Gespeichert. Setzen Sie Ihre Brille auf oder ab, um das andere Erscheinungsbild hinzuzufügen.</translation>
    </message>
    <message>
        <source>C&apos;est enregistré.</source>
        <translation>Gespeichert.</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à la caméra.</source>
        <translation>Zarn+ hat keinen Zugriff auf die Kamera.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré. Elle est peut-être utilisée par une autre app.</source>
        <translation>Die Kamera ist nicht gestartet. Vielleicht nutzt sie eine andere App.</translation>
    </message>
    <message>
        <source>Le visage n&apos;a pas pu être enregistré sur cet ordinateur.</source>
        <translation>Das Gesicht konnte auf diesem Computer nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Angles : %1 sur %2</source>
        <translation>Blickwinkel: %1 von %2</translation>
    </message>
    <message>
        <source>Les périphériques vidéo refusent ce compte : ajoutez-le au groupe « video », puis rouvrez la session.</source>
        <translation>Die Videogeräte lehnen dieses Konto ab: Fügen Sie es der Gruppe „video“ hinzu und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>déverrouiller le panneau</source>
        <translation>das Panel entsperren</translation>
    </message>
    <message numerus="yes">
        <source>Supprimer les %Ln profils ?</source>
        <translation>
            <numerusform>Das %Ln Profil löschen?</numerusform>
            <numerusform>Die %Ln Profile löschen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Toutes leurs empreintes sont effacées de cet ordinateur.</source>
        <translation>Alle ihre Merkmale werden von diesem Computer gelöscht.</translation>
    </message>
    <message>
        <source>Le verrou sera désactivé.</source>
        <translation>Die Sperre wird deaktiviert.</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur.</source>
        <translation>Seine Merkmale, auch die beim Entsperren gelernten, werden von diesem Computer gelöscht.</translation>
    </message>
    <message>
        <source>C&apos;est le dernier profil : le verrou sera désactivé.</source>
        <translation>Das ist das letzte Profil: Die Sperre wird deaktiviert.</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Créé le %1</source>
        <translation>Erstellt am %1</translation>
    </message>
    <message>
        <source>%L1 sur %L2</source>
        <translation>%L1 von %L2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln profils au maximum</source>
        <translation>
            <numerusform>Höchstens %Ln Profil</numerusform>
            <numerusform>Höchstens %Ln Profile</numerusform>
        </translation>
    </message>
    <message>
        <source>Activé · pages choisies</source>
        <translation>Ein · gewählte Seiten</translation>
    </message>
    <message>
        <source>Activé · tout le panneau</source>
        <translation>Ein · ganzes Panel</translation>
    </message>
    <message>
        <source>Visage à réenregistrer</source>
        <translation>Gesicht neu erfassen</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Aucun profil de visage</source>
        <translation>Kein Gesichtsprofil</translation>
    </message>
    <message>
        <source>Tout le panneau</source>
        <translation>Ganzes Panel</translation>
    </message>
    <message>
        <source>Pages choisies</source>
        <translation>Gewählte Seiten</translation>
    </message>
    <message>
        <source>Aussitôt</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 Min.</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 Min.</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 Min.</translation>
    </message>
    <message>
        <source>Aucun visage détecté.</source>
        <translation>Kein Gesicht erkannt.</translation>
    </message>
    <message>
        <source>Visage non reconnu.</source>
        <translation>Gesicht nicht erkannt.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré.</source>
        <translation>Die Kamera ist nicht gestartet.</translation>
    </message>
    <message>
        <source>Aucun visage enregistré sur cet ordinateur.</source>
        <translation>Auf diesem Computer ist kein Gesicht gespeichert.</translation>
    </message>
    <message>
        <source>Recherche de votre visage…</source>
        <translation>Ihr Gesicht wird gesucht…</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Déverrouillé</source>
        <translation>Entsperrt</translation>
    </message>
    <message>
        <source>Saisissez le mot de passe de votre session.</source>
        <translation>Geben Sie das Passwort Ihrer Sitzung ein.</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran pour déverrouiller.</source>
        <translation>Schauen Sie auf den Bildschirm, um zu entsperren.</translation>
    </message>
    <message>
        <source>Zarn+ est déverrouillé</source>
        <translation>Zarn+ ist entsperrt</translation>
    </message>
    <message>
        <source>Zarn+ est verrouillé</source>
        <translation>Zarn+ ist gesperrt</translation>
    </message>
    <message>
        <source>Reconnu : %1</source>
        <translation>Erkannt: %1</translation>
    </message>
    <message>
        <source>%1 est déverrouillé</source>
        <translation>%1 ist entsperrt</translation>
    </message>
    <message>
        <source>%1 est verrouillé</source>
        <translation>%1 ist gesperrt</translation>
    </message>
    <message>
        <source>aucune caméra détectée</source>
        <translation>keine Kamera gefunden</translation>
    </message>
    <message>
        <source>module d&apos;analyse introuvable</source>
        <translation>Analysemodul nicht gefunden</translation>
    </message>
    <message>
        <source>module d&apos;analyse illisible</source>
        <translation>Analysemodul nicht lesbar</translation>
    </message>
    <message>
        <source>modèle introuvable</source>
        <translation>Modell nicht gefunden</translation>
    </message>
    <message>
        <source>modèle illisible</source>
        <translation>Modell nicht lesbar</translation>
    </message>
    <message>
        <source>accès à la caméra refusé</source>
        <translation>Zugriff auf die Kamera verweigert</translation>
    </message>
    <message>
        <source>module de la caméra introuvable</source>
        <translation>Kameramodul nicht gefunden</translation>
    </message>
    <message>
        <source>module de la caméra illisible</source>
        <translation>Kameramodul nicht lesbar</translation>
    </message>
    <message>
        <source>un périphérique vidéo refuse ce compte (ajoutez-le au groupe « video », puis rouvrez la session)</source>
        <translation>ein Videogerät lehnt dieses Konto ab (fügen Sie es der Gruppe „video“ hinzu und melden Sie sich neu an)</translation>
    </message>
    <message>
        <source>Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts.</source>
        <translation>Ihre Augen wirkten auf den meisten Bildern geschlossen. Versuchen Sie es erneut und halten Sie sie weit offen.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré : %1.</source>
        <translation>Die Kamera ist nicht gestartet: %1.</translation>
    </message>
    <message>
        <source>fichier introuvable : %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>image illisible : %1</source>
        <translation>Bild nicht lesbar: %1</translation>
    </message>
    <message>
        <source>vidéo illisible : %1</source>
        <translation>Video nicht lesbar: %1</translation>
    </message>
    <message>
        <source>pas d’image dans : %1</source>
        <translation>kein Bild in: %1</translation>
    </message>
    <message>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>Falsches Passwort. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau.</source>
        <translation>Die gespeicherten Gesichter können nicht mehr erkannt werden: Erfassen Sie sie neu.</translation>
    </message>
    <message>
        <source>À réenregistrer</source>
        <translation>Neu aufzunehmen</translation>
    </message>
    <message>
        <source>Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) pour être mieux reconnu.</source>
        <translation>Diese Aufnahme ist etwas dünn. Fügen Sie ein weiteres Aussehen hinzu (Brille, anderes Licht), um besser erkannt zu werden.</translation>
    </message>
</context>
<context>
    <name>FaceLockAccountRow</name>
    <message>
        <source>Verrou visage</source>
        <translation>Gesichtssperre</translation>
    </message>
    <message>
        <source>Régler</source>
        <translation>Einrichten</translation>
    </message>
</context>
<context>
    <name>FaceLockOverlay</name>
    <message>
        <source>Réessayer</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Utiliser le mot de passe de la session</source>
        <translation>Sitzungspasswort verwenden</translation>
    </message>
</context>
<context>
    <name>FaceLockScanOffer</name>
    <message>
        <source>Votre visage n&apos;a pas été reconnu, mais le mot de passe confirme que c&apos;est vous. Ajouter cette image à « %1 » pour être reconnu la prochaine fois ?</source>
        <translation>Ihr Gesicht wurde nicht erkannt, aber das Passwort bestätigt, dass Sie es sind. Dieses Bild zu „%1“ hinzufügen, damit Sie nächstes Mal erkannt werden?</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Non merci</source>
        <translation>Nein danke</translation>
    </message>
</context>
<context>
    <name>FaceLockSettingsPage</name>
    <message>
        <source>Réglages verrouillés</source>
        <translation>Einstellungen gesperrt</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Verrou visage</source>
        <translation>Gesichtssperre</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>Profil hinzufügen</translation>
    </message>
    <message>
        <source>L&apos;accueil et toutes les pages restent couverts jusqu&apos;au déverrouillage.</source>
        <translation>Startseite und alle Seiten bleiben bis zum Entsperren verdeckt.</translation>
    </message>
    <message>
        <source>Reverrouiller</source>
        <translation>Erneut sperren</translation>
    </message>
    <message>
        <source>Pratique, pas un coffre-fort : une photo peut tromper une caméra. Aucune image n&apos;est gardée ; l&apos;empreinte du visage, affinée aux déverrouillages nets et quand votre mot de passe confirme un essai manqué de peu, reste sur cet ordinateur, n&apos;est envoyée nulle part et s&apos;efface depuis Profils de visage.</source>
        <translation>Praktisch, kein Tresor: Ein Foto kann eine Kamera täuschen. Es wird kein Bild aufbewahrt; die Gesichtsmerkmale, verfeinert bei klaren Entsperrungen und wenn Ihr Passwort einen knapp verfehlten Versuch bestätigt, bleiben auf diesem Computer, werden nirgendwohin gesendet und lassen sich unter Gesichtsprofile löschen.</translation>
    </message>
</context>
<context>
    <name>FaceLockVeilFace</name>
    <message>
        <source>Verrouillé</source>
        <translation>Gesperrt</translation>
    </message>
</context>
<context>
    <name>FaceProfileAddSlot</name>
    <message>
        <source>Ajouter un profil</source>
        <translation>Profil hinzufügen</translation>
    </message>
</context>
<context>
    <name>FaceProfileConfirmation</name>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FaceProfileNamingRow</name>
    <message>
        <source>Nom du profil</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>FaceProfileRenameField</name>
    <message>
        <source>Nom du profil</source>
        <translation>Profilname</translation>
    </message>
</context>
<context>
    <name>FaceProfileRow</name>
    <message>
        <source>Renommer</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>Erscheinungsbild hinzufügen</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEmptyState</name>
    <message>
        <source>Aucun profil de visage</source>
        <translation>Kein Gesichtsprofil</translation>
    </message>
    <message>
        <source>Le verrou s&apos;est désactivé : il n&apos;a plus de visage à reconnaître.</source>
        <translation>Die Sperre wurde deaktiviert: Es gibt kein Gesicht mehr zu erkennen.</translation>
    </message>
    <message>
        <source>Ajoutez un profil pour que le verrou reconnaisse votre visage.</source>
        <translation>Fügen Sie ein Profil hinzu, damit die Sperre Ihr Gesicht erkennt.</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>Profil hinzufügen</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEntry</name>
    <message>
        <source>Profils de visage</source>
        <translation>Gesichtsprofile</translation>
    </message>
</context>
<context>
    <name>FaceProfilesPage</name>
    <message>
        <source>Verrou visage</source>
        <translation>Gesichtssperre</translation>
    </message>
    <message>
        <source>Profils de visage</source>
        <translation>Gesichtsprofile</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>Alle löschen</translation>
    </message>
</context>
<context>
    <name>FavoriteTile</name>
    <message>
        <source>Lancer %@</source>
        <translation>%@ ausführen</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
</context>
<context>
    <name>FeaturesPage</name>
    <message>
        <source>La musique au bord</source>
        <translation>Musik am Rand</translation>
    </message>
    <message>
        <source>Le morceau en cours vit dans le notch. Pause, suivant, sans fenêtre.</source>
        <translation>Der laufende Titel wohnt in der Notch. Pause, weiter, ohne Fenster.</translation>
    </message>
    <message>
        <source>Répondre d&apos;un geste</source>
        <translation>Mit einer Geste antworten</translation>
    </message>
    <message>
        <source>Vos derniers messages, et la réponse part sans ouvrir Messages.</source>
        <translation>Ihre neuesten Nachrichten – die Antwort geht raus, ohne Nachrichten zu öffnen.</translation>
    </message>
    <message>
        <source>Tout se retrouve</source>
        <translation>Alles wiederfinden</translation>
    </message>
    <message>
        <source>Une recherche qui traverse le copié, le déposé, le reçu et l&apos;agenda.</source>
        <translation>Eine Suche über Kopiertes, Abgelegtes, Empfangenes und den Kalender.</translation>
    </message>
    <message>
        <source>Rien n&apos;est perdu</source>
        <translation>Nichts geht verloren</translation>
    </message>
    <message>
        <source>Presse-papiers et étagère : ce qu&apos;on copie ou dépose se retrouve.</source>
        <translation>Zwischenablage und Ablage: Was Sie kopieren oder ablegen, finden Sie wieder.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ vous épargne</source>
        <translation>Was Zarn+ Ihnen erspart</translation>
    </message>
    <message>
        <source>Quatre gestes qu&apos;on fait dix fois par jour, ramenés au bord de l&apos;écran.</source>
        <translation>Vier Handgriffe, die Sie zehnmal am Tag machen, an den Bildschirmrand geholt.</translation>
    </message>
</context>
<context>
    <name>Focus</name>
    <message>
        <source>Pause terminée, la session reprend.</source>
        <translation>Pause vorbei, die Sitzung geht weiter.</translation>
    </message>
    <message>
        <source>Pause terminée, à vous de reprendre.</source>
        <translation>Pause vorbei, jetzt sind Sie dran.</translation>
    </message>
    <message>
        <source>Cycle terminé, la pause longue commence.</source>
        <translation>Zyklus beendet, die lange Pause beginnt.</translation>
    </message>
    <message>
        <source>Cycle terminé, place à la pause longue.</source>
        <translation>Zyklus beendet, Zeit für die lange Pause.</translation>
    </message>
    <message>
        <source>Session terminée, la pause commence.</source>
        <translation>Sitzung beendet, die Pause beginnt.</translation>
    </message>
    <message>
        <source>Session terminée, bien joué.</source>
        <translation>Sitzung beendet, gut gemacht.</translation>
    </message>
    <message>
        <source>Session %1 sur %2</source>
        <translation>Sitzung %1 von %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Démarrer la pause</source>
        <translation>Pause starten</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Pause courte</source>
        <translation>Kurze Pause</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>Lange Pause</translation>
    </message>
</context>
<context>
    <name>FocusAutoRow</name>
    <message>
        <source>Enchaîner automatiquement</source>
        <translation>Automatisch fortfahren</translation>
    </message>
</context>
<context>
    <name>FocusControls</name>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 Min.</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>5 Minuten hinzufügen</translation>
    </message>
    <message>
        <source>Passer la pause</source>
        <translation>Pause überspringen</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stoppen</translation>
    </message>
</context>
<context>
    <name>FocusDial</name>
    <message>
        <source>en pause</source>
        <translation>pausiert</translation>
    </message>
</context>
<context>
    <name>FocusLengthsRow</name>
    <message>
        <source>Pause courte</source>
        <translation>Kurze Pause</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>Lange Pause</translation>
    </message>
    <message>
        <source>Sessions par cycle</source>
        <translation>Sitzungen pro Zyklus</translation>
    </message>
</context>
<context>
    <name>FocusNextRow</name>
    <message>
        <source>Ensuite</source>
        <translation>Danach</translation>
    </message>
</context>
<context>
    <name>FocusPresetChip</name>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
</context>
<context>
    <name>FocusPresetRow</name>
    <message>
        <source>Durée de la session</source>
        <translation>Sitzungsdauer</translation>
    </message>
    <message>
        <source>min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Retirer 5 minutes</source>
        <translation>5 Minuten abziehen</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>5 Minuten hinzufügen</translation>
    </message>
</context>
<context>
    <name>FocusSoundToggle</name>
    <message>
        <source>Son de fin de phase coupé</source>
        <translation>Ton am Phasenende aus</translation>
    </message>
    <message>
        <source>Son de fin de phase</source>
        <translation>Ton am Phasenende</translation>
    </message>
</context>
<context>
    <name>FocusTodayView</name>
    <message>
        <source>Aujourd&apos;hui : %1 sessions, %2 min de concentration</source>
        <translation>Heute: %1 Sitzungen, %2 Min. Fokus</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
</context>
<context>
    <name>GitHub</name>
    <message>
        <source>· à jour à %1</source>
        <translation>· aktualisiert um %1</translation>
    </message>
    <message>
        <source>Le presse-papiers ne contient pas de jeton GitHub.</source>
        <translation>Die Zwischenablage enthält kein GitHub-Token.</translation>
    </message>
    <message>
        <source>Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d&apos;autre.</source>
        <translation>Im Schlüsselbund dieses Computers gespeichert. Nur an GitHub gesendet, an niemanden sonst.</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>Manche Organisationen verbergen einen Teil der Ergebnisse, bis dieses Token für ihr SSO autorisiert ist.</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>Token autorisieren</translation>
    </message>
    <message>
        <source>Rien de visible avec ce jeton</source>
        <translation>Mit diesem Token ist nichts sichtbar</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>Klassisches Token</translation>
    </message>
    <message>
        <source>À relire</source>
        <translation>Zu prüfen</translation>
    </message>
    <message>
        <source>Vos pull requests</source>
        <translation>Ihre Pull Requests</translation>
    </message>
    <message>
        <source>Tickets assignés</source>
        <translation>Zugewiesene Issues</translation>
    </message>
    <message>
        <source>Fusionnées ou fermées, 14 jours</source>
        <translation>Gemergt oder geschlossen, 14 Tage</translation>
    </message>
    <message>
        <source>Rien en cours</source>
        <translation>Nichts in Arbeit</translation>
    </message>
    <message>
        <source>Aucune pull request ouverte, rien à relire, aucun ticket assigné.</source>
        <translation>Kein offener Pull Request, nichts zu prüfen, kein zugewiesenes Issue.</translation>
    </message>
    <message numerus="yes">
        <source>Autres sur GitHub : %n</source>
        <translation>
            <numerusform>%n weitere auf GitHub</numerusform>
            <numerusform>%n weitere auf GitHub</numerusform>
        </translation>
    </message>
    <message>
        <source>Tout voir</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Aucune activité récente</source>
        <translation>Keine neuen Aktivitäten</translation>
    </message>
    <message>
        <source>GitHub garde trente jours d&apos;activité.</source>
        <translation>GitHub speichert dreißig Tage Aktivität.</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>Aucun projet.</source>
        <translation>Keine Projekte.</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Dépôts</source>
        <translation>Repositorys</translation>
    </message>
    <message>
        <source>Aucun dépôt.</source>
        <translation>Keine Repositorys.</translation>
    </message>
    <message>
        <source>Il manque une portée à ce jeton</source>
        <translation>Diesem Token fehlt ein Bereich</translation>
    </message>
    <message>
        <source>Les notifications demandent la portée « notifications » ou « repo ».</source>
        <translation>Benachrichtigungen brauchen den Bereich „notifications“ oder „repo“.</translation>
    </message>
    <message>
        <source>GitHub garde les notifications pour les jetons classiques</source>
        <translation>GitHub zeigt Benachrichtigungen nur klassischen Tokens</translation>
    </message>
    <message>
        <source>Un jeton à accès précis n&apos;y a pas droit. Un jeton classique avec la portée « notifications » (ou « repo ») les ouvre.</source>
        <translation>Ein feingranulares Token hat darauf kein Recht. Ein klassisches Token mit dem Bereich „notifications“ (oder „repo“) öffnet sie.</translation>
    </message>
    <message>
        <source>Voir sur GitHub</source>
        <translation>Auf GitHub ansehen</translation>
    </message>
    <message>
        <source>Aucune notification non lue</source>
        <translation>Keine ungelesenen Benachrichtigungen</translation>
    </message>
    <message>
        <source>Tout est lu. Profitez-en.</source>
        <translation>Alles gelesen. Genießen Sie es.</translation>
    </message>
    <message>
        <source>Non lues</source>
        <translation>Ungelesen</translation>
    </message>
    <message>
        <source>Changer de jeton</source>
        <translation>Token wechseln</translation>
    </message>
    <message>
        <source>Pull requests</source>
        <translation>Pull Requests</translation>
    </message>
    <message>
        <source>PR</source>
        <translation>PRs</translation>
    </message>
    <message>
        <source>Activité</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Notif.</source>
        <translation>Benachr.</translation>
    </message>
    <message>
        <source>SSO requis</source>
        <translation>SSO erforderlich</translation>
    </message>
    <message>
        <source>Limite atteinte</source>
        <translation>Limit erreicht</translation>
    </message>
    <message>
        <source>Jeton refusé</source>
        <translation>Token abgelehnt</translation>
    </message>
    <message>
        <source>Accès refusé</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Introuvable</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Une organisation exige d&apos;autoriser ce jeton pour son SSO.</source>
        <translation>Eine Organisation verlangt, dieses Token für ihr SSO zu autorisieren.</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Reprise à %@.</source>
        <translation>Anfragelimit erreicht. Weiter um %@.</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Nouvel essai dans une minute.</source>
        <translation>Anfragelimit erreicht. Neuer Versuch in einer Minute.</translation>
    </message>
    <message>
        <source>GitHub refuse ce jeton : il a expiré ou a été révoqué.</source>
        <translation>GitHub lehnt dieses Token ab: Es ist abgelaufen oder wurde widerrufen.</translation>
    </message>
    <message>
        <source>Ce jeton n&apos;ouvre pas ces données. Vérifiez ses autorisations.</source>
        <translation>Dieses Token öffnet diese Daten nicht. Prüfen Sie seine Berechtigungen.</translation>
    </message>
    <message>
        <source>GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton.</source>
        <translation>GitHub findet diese Daten nicht oder zeigt sie diesem Token nicht.</translation>
    </message>
    <message>
        <source>Hors ligne. Les chiffres reprendront au retour du réseau.</source>
        <translation>Offline. Die Zahlen kommen mit dem Netz zurück.</translation>
    </message>
    <message>
        <source>GitHub ne répond pas pour l&apos;instant.</source>
        <translation>GitHub antwortet gerade nicht.</translation>
    </message>
    <message>
        <source>Le trousseau de clés a refusé de ranger le jeton.</source>
        <translation>Der Schlüsselbund hat das Token nicht gespeichert.</translation>
    </message>
    <message>
        <source>Le trousseau de clés ne rend plus le jeton : collez-le de nouveau.</source>
        <translation>Der Schlüsselbund gibt das Token nicht mehr heraus: Fügen Sie es erneut ein.</translation>
    </message>
    <message>
        <source>GitHub ne reconnaît pas ce jeton.</source>
        <translation>GitHub erkennt dieses Token nicht.</translation>
    </message>
    <message>
        <source>Brouillon</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Fusionnée</source>
        <translation>Gemergt</translation>
    </message>
    <message>
        <source>Fermée</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Conflit</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>Vérifications en échec</source>
        <translation>Prüfungen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Approuvée</source>
        <translation>Genehmigt</translation>
    </message>
    <message>
        <source>À corriger</source>
        <translation>Zu korrigieren</translation>
    </message>
    <message>
        <source>En revue</source>
        <translation>In Prüfung</translation>
    </message>
    <message>
        <source>Vérifications réussies</source>
        <translation>Prüfungen bestanden</translation>
    </message>
    <message>
        <source>Vérifications en cours</source>
        <translation>Prüfungen laufen</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Pull request %1</source>
        <translation>Pull Request %1</translation>
    </message>
    <message>
        <source>Ticket %1</source>
        <translation>Issue %1</translation>
    </message>
    <message>
        <source>Push sur %1</source>
        <translation>Push auf %1</translation>
    </message>
    <message>
        <source>Nouvelle version</source>
        <translation>Neue Version</translation>
    </message>
    <message>
        <source>Commentaire sur un commit</source>
        <translation>Kommentar zu einem Commit</translation>
    </message>
    <message>
        <source>1 commit sur %1</source>
        <translation>1 Commit auf %1</translation>
    </message>
    <message numerus="yes">
        <source>%n commits sur %1</source>
        <translation>
            <numerusform>%n Commit auf %1</numerusform>
            <numerusform>%n Commits auf %1</numerusform>
        </translation>
    </message>
    <message>
        <source>forcé</source>
        <translation>erzwungen</translation>
    </message>
    <message>
        <source>PR ouverte %1</source>
        <translation>PR geöffnet %1</translation>
    </message>
    <message>
        <source>PR fusionnée %1</source>
        <translation>PR gemergt %1</translation>
    </message>
    <message>
        <source>PR fermée %1</source>
        <translation>PR geschlossen %1</translation>
    </message>
    <message>
        <source>PR rouverte %1</source>
        <translation>PR wieder geöffnet %1</translation>
    </message>
    <message>
        <source>PR mise à jour %1</source>
        <translation>PR aktualisiert %1</translation>
    </message>
    <message>
        <source>Relecture approuvée %1</source>
        <translation>Review genehmigt %1</translation>
    </message>
    <message>
        <source>Modifications demandées %1</source>
        <translation>Änderungen angefordert %1</translation>
    </message>
    <message>
        <source>Relecture commentée %1</source>
        <translation>Review kommentiert %1</translation>
    </message>
    <message>
        <source>Commentaire de relecture %1</source>
        <translation>Review-Kommentar %1</translation>
    </message>
    <message>
        <source>Ticket ouvert %1</source>
        <translation>Issue geöffnet %1</translation>
    </message>
    <message>
        <source>Ticket fermé %1</source>
        <translation>Issue geschlossen %1</translation>
    </message>
    <message>
        <source>Ticket rouvert %1</source>
        <translation>Issue wieder geöffnet %1</translation>
    </message>
    <message>
        <source>Ticket mis à jour %1</source>
        <translation>Issue aktualisiert %1</translation>
    </message>
    <message>
        <source>Commentaire %1</source>
        <translation>Kommentar %1</translation>
    </message>
    <message>
        <source>Version publiée</source>
        <translation>Version veröffentlicht</translation>
    </message>
    <message>
        <source>Fork créé</source>
        <translation>Fork erstellt</translation>
    </message>
    <message>
        <source>Dépôt créé</source>
        <translation>Repository erstellt</translation>
    </message>
    <message>
        <source>Branche créée</source>
        <translation>Branch erstellt</translation>
    </message>
    <message>
        <source>Étiquette créée</source>
        <translation>Tag erstellt</translation>
    </message>
    <message>
        <source>Étiquette supprimée</source>
        <translation>Tag gelöscht</translation>
    </message>
    <message>
        <source>Branche supprimée</source>
        <translation>Branch gelöscht</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Étoile ajoutée</source>
        <translation>Stern vergeben</translation>
    </message>
    <message>
        <source>Rendu public</source>
        <translation>Öffentlich gemacht</translation>
    </message>
    <message>
        <source>Collaborateur ajouté</source>
        <translation>Mitwirkender hinzugefügt</translation>
    </message>
    <message>
        <source>Wiki modifié</source>
        <translation>Wiki bearbeitet</translation>
    </message>
    <message>
        <source>Discussion</source>
        <translation>Diskussion</translation>
    </message>
    <message numerus="yes">
        <source>Pushs réunis : %n</source>
        <translation>
            <numerusform>%n Push zusammengefasst</numerusform>
            <numerusform>%n Pushes zusammengefasst</numerusform>
        </translation>
    </message>
    <message>
        <source>1 élément</source>
        <translation>1 Element</translation>
    </message>
    <message numerus="yes">
        <source>%n éléments</source>
        <translation>
            <numerusform>%n Element</numerusform>
            <numerusform>%n Elemente</numerusform>
        </translation>
    </message>
    <message>
        <source>modifié %1</source>
        <translation>geändert %1</translation>
    </message>
    <message>
        <source>poussé %1</source>
        <translation>gepusht %1</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>Archiviert</translation>
    </message>
    <message numerus="yes">
        <source>Tickets et pull requests ouverts : %n</source>
        <translation>
            <numerusform>Offene Issues und Pull Requests: %n</numerusform>
            <numerusform>Offene Issues und Pull Requests: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Étoiles : %n</source>
        <translation>
            <numerusform>Sterne: %n</numerusform>
            <numerusform>Sterne: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas ceux d&apos;un autre compte où vous collaborez.</source>
        <translation>Feingranulares Token: Nur die Repositorys seines Besitzers werden gelesen – nicht die eines anderen Kontos, an dem Sie mitarbeiten.</translation>
    </message>
    <message>
        <source>Sans la portée « repo », seuls les dépôts publics sont lus.</source>
        <translation>Ohne den Bereich „repo“ werden nur öffentliche Repositorys gelesen.</translation>
    </message>
    <message>
        <source>Jeton à accès précis : un seul propriétaire est lu.</source>
        <translation>Feingranulares Token: Nur ein Besitzer wird gelesen.</translation>
    </message>
    <message>
        <source>Portées manquantes : %1.</source>
        <translation>Fehlende Bereiche: %1.</translation>
    </message>
    <message>
        <source>Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>Projekte eines persönlichen Kontos öffnen sich nur einem klassischen Token.</translation>
    </message>
    <message numerus="yes">
        <source>Cachés à ce jeton : %n. Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>
            <numerusform>Vor diesem Token verborgen: %n. Projekte eines persönlichen Kontos öffnen sich nur einem klassischen Token.</numerusform>
            <numerusform>Vor diesem Token verborgen: %n. Projekte eines persönlichen Kontos öffnen sich nur einem klassischen Token.</numerusform>
        </translation>
    </message>
    <message>
        <source>Il manque la portée « %1 » à ce jeton pour lire vos projets.</source>
        <translation>Diesem Token fehlt der Bereich „%1“, um Ihre Projekte zu lesen.</translation>
    </message>
    <message>
        <source>Un jeton à accès précis ne lit pas les projets d&apos;un compte personnel. Un jeton classique avec « read:project » les lit.</source>
        <translation>Ein feingranulares Token liest keine Projekte eines persönlichen Kontos. Ein klassisches Token mit „read:project“ schon.</translation>
    </message>
    <message>
        <source>Vos PR</source>
        <translation>Ihre PRs</translation>
    </message>
    <message>
        <source>Assignés</source>
        <translation>Zugewiesen</translation>
    </message>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>Letzter Push: %1, %2</translation>
    </message>
    <message>
        <source>Verrouillé</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Trousseau verrouillé</source>
        <translation>Schlüsselbund gesperrt</translation>
    </message>
    <message>
        <source>Le trousseau de clés est verrouillé : déverrouillez-le pour que Zarn+ lise le jeton GitHub.</source>
        <translation>Der Schlüsselbund ist gesperrt: Entsperren Sie ihn, damit Zarn+ das GitHub-Token lesen kann.</translation>
    </message>
    <message>
        <source>Sans trousseau</source>
        <translation>Kein Schlüsselbund</translation>
    </message>
    <message>
        <source>Aucun trousseau</source>
        <translation>Kein Schlüsselbund</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés ne tourne sur ce bureau : Zarn+ ne peut ni lire ni ranger le jeton GitHub.</source>
        <translation>Auf diesem Desktop läuft kein Schlüsselbund: Zarn+ kann das GitHub-Token weder lesen noch speichern.</translation>
    </message>
    <message>
        <source>Le trousseau de clés n&apos;a pas rangé le jeton : %1</source>
        <translation>Der Schlüsselbund hat das Token nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>GitHubCard</name>
    <message>
        <source>Jeton limité : une partie de GitHub n&apos;est pas lue</source>
        <translation>Eingeschränktes Token: Ein Teil von GitHub wird nicht gelesen</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>Ajouter un jeton</source>
        <translation>Token hinzufügen</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>PR, pushs et projets, d&apos;un coup d&apos;œil.</source>
        <translation>PRs, Pushes und Projekte auf einen Blick.</translation>
    </message>
</context>
<context>
    <name>GitHubDashboard</name>
    <message>
        <source>Oublier le jeton</source>
        <translation>Token vergessen</translation>
    </message>
</context>
<context>
    <name>GitHubLastPush</name>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>Letzter Push: %1, %2</translation>
    </message>
</context>
<context>
    <name>GitHubSectionFrame</name>
    <message>
        <source>Lecture de GitHub…</source>
        <translation>GitHub wird gelesen…</translation>
    </message>
    <message>
        <source>Les chiffres arrivent dans un instant.</source>
        <translation>Die Zahlen kommen gleich.</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>Manche Organisationen verbergen einen Teil der Ergebnisse, bis dieses Token für ihr SSO autorisiert ist.</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>Token autorisieren</translation>
    </message>
</context>
<context>
    <name>GitHubShortfallBanner</name>
    <message>
        <source>Remplacer</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Garder ce jeton</source>
        <translation>Token behalten</translation>
    </message>
</context>
<context>
    <name>GitHubTokenSetup</name>
    <message>
        <source>Créez un jeton</source>
        <translation>Token erstellen</translation>
    </message>
    <message>
        <source>Classique, pour tout voir : portées repo, read:org, read:project et notifications. Zarn+ ne fait que lire.</source>
        <translation>Klassisch, um alles zu sehen: Bereiche repo, read:org, read:project und notifications. Zarn+ liest nur.</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>Klassisches Token</translation>
    </message>
    <message>
        <source>Le jeton actuel reste en service jusqu&apos;à ce que GitHub ait vérifié le nouveau.</source>
        <translation>Das aktuelle Token bleibt in Gebrauch, bis GitHub das neue geprüft hat.</translation>
    </message>
    <message>
        <source>À accès précis : un seul propriétaire, en lecture (Contents, Issues, Pull requests, Commit statuses, Events ; Metadata d&apos;office). Sans notifications ni projets personnels.</source>
        <translation>Feingranular: ein Besitzer, nur lesend (Contents, Issues, Pull requests, Commit statuses, Events; Metadata automatisch). Ohne Benachrichtigungen und persönliche Projekte.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Collez-le ici</source>
        <translation>Hier einfügen</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Sichern</translation>
    </message>
</context>
<context>
    <name>GnoteNotes</name>
    <message>
        <source>Gnote n&apos;est pas installé : Zarn+ lit et écrit vos notes à travers lui.</source>
        <translation>Gnote ist nicht installiert: Zarn+ liest und schreibt Ihre Notizen über Gnote.</translation>
    </message>
    <message>
        <source>Gnote n&apos;a pas pu démarrer.</source>
        <translation>Gnote konnte nicht starten.</translation>
    </message>
</context>
<context>
    <name>GoogleCalendar</name>
    <message>
        <source>Demain</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>in %1 Min.</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>in %1 Std.</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>Comptes Google</source>
        <translation>Google-Konten</translation>
    </message>
    <message>
        <source>Autres comptes</source>
        <translation>Andere Konten</translation>
    </message>
    <message>
        <source>Un compte Google Workspace porte parfois un autre nom : activez-le ici.</source>
        <translation>Ein Google-Workspace-Konto trägt manchmal einen anderen Namen: Aktivieren Sie es hier.</translation>
    </message>
    <message>
        <source>Comptes Internet…</source>
        <translation>Online-Konten…</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>Nichts diese Woche</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>Autorisez l&apos;agenda depuis la carte Agenda</source>
        <translation>Erlauben Sie den Kalender über die Kalender-Karte</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Aucun compte Google sur cet ordinateur</source>
        <translation>Kein Google-Konto auf diesem Computer</translation>
    </message>
    <message>
        <source>Ajouter un compte</source>
        <translation>Konto hinzufügen</translation>
    </message>
    <message>
        <source>Aucun compte</source>
        <translation>Kein Konto</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda</source>
        <translation>Zarn+ kann Ihrem Kalender nur etwas hinzufügen</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à l&apos;agenda</source>
        <translation>Zarn+ hat keinen Zugriff auf den Kalender</translation>
    </message>
    <message>
        <source>Google Agenda lit les agendas de cet ordinateur avec l&apos;autorisation de la carte Agenda. Accordée une fois, elle vaut pour les deux.</source>
        <translation>Google Kalender liest die Kalender dieses Computers mit der Erlaubnis der Kalender-Karte. Einmal erteilt, gilt sie für beide.</translation>
    </message>
    <message>
        <source>Ouvrir la page Agenda</source>
        <translation>Kalenderseite öffnen</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Aucun agenda Google sur cet ordinateur</source>
        <translation>Kein Google-Kalender auf diesem Computer</translation>
    </message>
    <message>
        <source>Ajoutez votre compte Google dans Paramètres › Comptes en ligne, avec Agendas coché. Il apparaîtra ici tout seul.</source>
        <translation>Fügen Sie Ihr Google-Konto unter Einstellungen › Online-Konten hinzu, mit aktivierten Kalendern. Es erscheint dann von selbst hier.</translation>
    </message>
    <message>
        <source>Une partie de la semaine n&apos;a pas pu être lue : %1.</source>
        <translation>Ein Teil der Woche konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>Semaine lue en partie</source>
        <translation>Woche nur teilweise gelesen</translation>
    </message>
    <message>
        <source>Lue en partie</source>
        <translation>Teilweise gelesen</translation>
    </message>
    <message>
        <source>Cet agenda ne peut pas être ouvert.</source>
        <translation>Dieser Kalender lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Cet agenda ne répond pas.</source>
        <translation>Dieser Kalender antwortet nicht.</translation>
    </message>
    <message>
        <source>Cet agenda n&apos;existe plus.</source>
        <translation>Diesen Kalender gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas : la semaine montrée est la dernière lue.</source>
        <translation>Die Kalender antworten nicht: Die angezeigte Woche ist die zuletzt gelesene.</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas</source>
        <translation>Die Kalender antworten nicht</translation>
    </message>
    <message>
        <source>Zarn+ les lira de nouveau d&apos;ici peu.</source>
        <translation>Zarn+ liest sie in Kürze erneut.</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>Keine Antwort</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarCard</name>
    <message>
        <source>Google Agenda</source>
        <translation>Google Kalender</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarPage</name>
    <message>
        <source>Lecture de l&apos;agenda…</source>
        <translation>Kalender wird gelesen…</translation>
    </message>
    <message>
        <source>Un instant.</source>
        <translation>Einen Moment.</translation>
    </message>
    <message>
        <source>Ouvrir Comptes Internet</source>
        <translation>Online-Konten öffnen</translation>
    </message>
    <message>
        <source>Choisir un compte</source>
        <translation>Konto wählen</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>Nichts diese Woche</translation>
    </message>
    <message>
        <source>Les agendas Google choisis n&apos;ont plus rien d&apos;ici sept jours.</source>
        <translation>Die gewählten Google-Kalender haben in den nächsten sieben Tagen nichts.</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarTabsAccessory</name>
    <message>
        <source>À venir</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Agendas</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>GoogleEventRow</name>
    <message>
        <source>Rejoindre</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>Im Kalender öffnen</translation>
    </message>
</context>
<context>
    <name>HapticFeedback</name>
    <message>
        <source>Cet ordinateur ne donne pas de retour haptique.</source>
        <translation>Dieser Computer gibt kein haptisches Feedback.</translation>
    </message>
</context>
<context>
    <name>HomeMenu</name>
    <message>
        <source>Terminer</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil…</source>
        <translation>Startseite anordnen…</translation>
    </message>
    <message>
        <source>Tout remettre en place</source>
        <translation>Alles zurücksetzen</translation>
    </message>
</context>
<context>
    <name>HowItWorksPage</name>
    <message>
        <source>Un geste, rien d&apos;autre</source>
        <translation>Eine Geste, sonst nichts</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ sort du petit trait noir. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Schieben Sie den Zeiger gegen den Bildschirmrand.
Zarn+ kommt aus dem kleinen schwarzen Strich. Entfernen Sie sich, und es verschwindet.
Unten oder oben, wie Sie möchten – den Rand ändern Sie im Zarn+-Menü.</translation>
    </message>
    <message>
        <source>Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.</source>
        <translation>Zarn+ lebt im Benachrichtigungsbereich. Kein Symbol in der Taskleiste.</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ en sort. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Schieben Sie den Zeiger gegen den Bildschirmrand.
Zarn+ kommt heraus. Gehen Sie weg, verschwindet es wieder.
Unten oder oben, wie Sie möchten — der Rand lässt sich im Zarn+-Menü ändern.</translation>
    </message>
</context>
<context>
    <name>LampColumn</name>
    <message>
        <source>Éteindre le phare</source>
        <translation>Leuchtfeuer ausschalten</translation>
    </message>
    <message>
        <source>Allumer le phare</source>
        <translation>Leuchtfeuer einschalten</translation>
    </message>
    <message>
        <source>Saisie sécurisée</source>
        <translation>Sichere Eingabe</translation>
    </message>
    <message>
        <source>Verr. Maj.</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Un champ de mot de passe est ouvert quelque part : le système réserve le clavier tant qu&apos;il l&apos;est.</source>
        <translation>Irgendwo ist ein Passwortfeld offen: Solange es offen ist, reserviert das System die Tastatur.</translation>
    </message>
    <message>
        <source>Le témoin de la touche de verrouillage des majuscules.</source>
        <translation>Die Kontrollleuchte der Feststelltaste.</translation>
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
        <translation>Sprache</translation>
    </message>
</context>
<context>
    <name>LanguagePage</name>
    <message>
        <source>Votre langue</source>
        <translation>Ihre Sprache</translation>
    </message>
    <message>
        <source>Vous pourrez la changer à tout moment, depuis la page Compte.</source>
        <translation>Sie können sie jederzeit auf der Kontoseite ändern.</translation>
    </message>
</context>
<context>
    <name>Mail</name>
    <message>
        <source>Lecture du courrier…</source>
        <translation>E-Mails werden gelesen…</translation>
    </message>
    <message>
        <source>Autoriser Zarn+ à lire Mail</source>
        <translation>Zarn+ erlauben, Mail zu lesen</translation>
    </message>
    <message>
        <source>Rien de nouveau</source>
        <translation>Nichts Neues</translation>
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
        <translation>Kein Betreff</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut pas lire Mail.</source>
        <translation>Dieser Computer kann Mail nicht lesen.</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>Non installé</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Non autorisé</source>
        <translation>Nicht erlaubt</translation>
    </message>
    <message>
        <source>Illisible ici</source>
        <translation>Hier nicht lesbar</translation>
    </message>
    <message>
        <source>Aucune application de courriel n&apos;ouvre les liens mailto : choisissez-en une dans les applications par défaut du bureau.</source>
        <translation>Keine E-Mail-Anwendung öffnet mailto-Links: Wählen Sie eine in den Standardanwendungen der Arbeitsumgebung.</translation>
    </message>
    <message>
        <source>Ni Thunderbird ni Evolution n&apos;est installé.</source>
        <translation>Weder Thunderbird noch Evolution ist installiert.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 ist geschlossen.</translation>
    </message>
    <message>
        <source>Evolution ne laisse aucune autre application marquer son courrier comme lu : marquez-le dans Evolution.</source>
        <translation>Evolution lässt keine andere Anwendung seine E-Mails als gelesen markieren: Markieren Sie sie in Evolution.</translation>
    </message>
    <message>
        <source>Thunderbird ne laisse marquer son courrier comme lu que par l&apos;extension Zarn+. Ajoutez-la dans Thunderbird : Modules complémentaires et thèmes › Installer un module depuis un fichier › %1.</source>
        <translation>Thunderbird lässt nur die Zarn+-Erweiterung seine E-Mails als gelesen markieren. Fügen Sie sie in Thunderbird hinzu: Add-ons und Themes › Add-on aus Datei installieren › %1.</translation>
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
        <translation>Nichts Neues.</translation>
    </message>
    <message>
        <source>Tout lire</source>
        <translation>Alle lesen</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>Verfassen</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 ist geschlossen.</translation>
    </message>
    <message>
        <source>Zarn+ lit la boîte de réception à travers %1 : il doit tourner pour répondre.</source>
        <translation>Zarn+ liest den Posteingang über %1: Es muss laufen, um zu antworten.</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 öffnen</translation>
    </message>
</context>
<context>
    <name>MailRow</name>
    <message>
        <source>Ouvrir dans %1</source>
        <translation>In %1 öffnen</translation>
    </message>
</context>
<context>
    <name>MasterRow</name>
    <message>
        <source>La LED clignote quand je tape</source>
        <translation>Die LED blinkt beim Tippen</translation>
    </message>
</context>
<context>
    <name>MessageSourceSwitch</name>
    <message>
        <source>Messagerie</source>
        <translation>Nachrichtendienst</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>📷 Photo</source>
        <translation>📷 Foto</translation>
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
        <translation>📎 Anhang</translation>
    </message>
    <message>
        <source>Pièce jointe</source>
        <translation>Anhang</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>Das System hindert Zarn+ daran, Nachrichten zu steuern.</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>Senden fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Vous : %1</source>
        <translation>Sie: %1</translation>
    </message>
    <message>
        <source>Écrire, puis ouvrir WhatsApp…</source>
        <translation>Schreiben, dann WhatsApp öffnen…</translation>
    </message>
    <message>
        <source>Répondre…</source>
        <translation>Antworten…</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;accepte pas d&apos;envoi extérieur : la conversation s&apos;ouvre, le message écrit.</source>
        <translation>WhatsApp nimmt keine Sendungen von außen an: Der Chat öffnet sich mit der geschriebenen Nachricht.</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Ouvrir dans WhatsApp</source>
        <translation>In WhatsApp öffnen</translation>
    </message>
    <message>
        <source>Lecture des conversations…</source>
        <translation>Chats werden gelesen…</translation>
    </message>
    <message>
        <source>%1 n&apos;a jamais servi sur cet ordinateur.</source>
        <translation>%1 wurde auf diesem Computer nie benutzt.</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos conversations.</source>
        <translation>Zarn+ hat keinen Zugriff auf Ihre Chats.</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas de réglage d&apos;accès aux conversations : rendez la base lisible par votre compte.</source>
        <translation>Das System hat keine Zugriffseinstellung für Chats: Machen Sie die Datenbank für Ihr Konto lesbar.</translation>
    </message>
    <message>
        <source>📍 Position</source>
        <translation>📍 Standort</translation>
    </message>
    <message>
        <source>🙂 Autocollant</source>
        <translation>🙂 Sticker</translation>
    </message>
    <message>
        <source>↩︎ Message supprimé</source>
        <translation>↩︎ Nachricht gelöscht</translation>
    </message>
    <message>
        <source>Ce correspondant n&apos;a pas de numéro utilisable.</source>
        <translation>Dieser Kontakt hat keine nutzbare Nummer.</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;a pas répondu.</source>
        <translation>WhatsApp hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>La base de %1 est endommagée : Zarn+ ne peut pas la lire.</source>
        <translation>Die Datenbank von %1 ist beschädigt: Zarn+ kann sie nicht lesen.</translation>
    </message>
    <message>
        <source>Messages ne peut pas envoyer de message depuis cet ordinateur.</source>
        <translation>Nachrichten kann von diesem Computer aus keine Nachrichten senden.</translation>
    </message>
    <message>
        <source>KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.</source>
        <translation>KDE Connect läuft nicht: Starten Sie es, um die SMS Ihres Telefons zu lesen.</translation>
    </message>
    <message>
        <source>Aucun téléphone n&apos;est associé à KDE Connect.</source>
        <translation>Kein Telefon ist mit KDE Connect gekoppelt.</translation>
    </message>
    <message>
        <source>Votre téléphone n&apos;est pas joignable : il est éteint ou hors du réseau.</source>
        <translation>Ihr Telefon ist nicht erreichbar: Es ist ausgeschaltet oder nicht im Netzwerk.</translation>
    </message>
    <message>
        <source>KDE Connect n&apos;a pas répondu.</source>
        <translation>KDE Connect hat nicht geantwortet.</translation>
    </message>
</context>
<context>
    <name>MessagesStrip</name>
    <message>
        <source>Aucune conversation.</source>
        <translation>Keine Chats.</translation>
    </message>
</context>
<context>
    <name>MessagesTroubleView</name>
    <message>
        <source>Vos conversations sont dans un fichier que votre compte ne peut pas lire.</source>
        <translation>Ihre Chats liegen in einer Datei, die Ihr Konto nicht lesen kann.</translation>
    </message>
</context>
<context>
    <name>MessagesView</name>
    <message>
        <source>Tout lire</source>
        <translation>Alle lesen</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Compte</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Connexion et synchronisation</source>
        <translation>Anmeldung und Synchronisierung</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Google Agenda</source>
        <translation>Google Kalender</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Tout ce que vous avez copié</source>
        <translation>Alles, was Sie kopiert haben</translation>
    </message>
    <message>
        <source>Horloges</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>L&apos;heure dans d&apos;autres villes</source>
        <translation>Die Uhrzeit in anderen Städten</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Appeler, écrire, FaceTime</source>
        <translation>Anrufen, schreiben, FaceTime</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Les jours jusqu&apos;à une date</source>
        <translation>Die Tage bis zu einem Datum</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>Wörterbuch</translation>
    </message>
    <message>
        <source>Définir un mot, convertir, calculer</source>
        <translation>Wort nachschlagen, umrechnen, rechnen</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Sessions de concentration et pauses</source>
        <translation>Fokussitzungen und Pausen</translation>
    </message>
    <message>
        <source>Pull requests, activité, projets</source>
        <translation>Pull Requests, Aktivität, Projekte</translation>
    </message>
    <message>
        <source>Zavuz</source>
        <translation>Zavuz</translation>
    </message>
    <message>
        <source>La LED du clavier</source>
        <translation>Die Tastatur-LED</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Boîte de réception</source>
        <translation>Posteingang</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Le mois et ses jours pris</source>
        <translation>Der Monat und seine belegten Tage</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Nimbo+</source>
        <translation>Nimbo+</translation>
    </message>
    <message>
        <source>Scènes et palettes du bureau</source>
        <translation>Szenen und Paletten des Schreibtischs</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Vos notes Apple</source>
        <translation>Ihre Apple-Notizen</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>Zuletzt benutzt</translation>
    </message>
    <message>
        <source>Fichiers ouverts récemment</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>À faire aujourd&apos;hui</source>
        <translation>Heute zu erledigen</translation>
    </message>
    <message>
        <source>Safari</source>
        <translation>Safari</translation>
    </message>
    <message>
        <source>Onglets ouverts</source>
        <translation>Offene Tabs</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>Fichiers de passage</source>
        <translation>Dateien auf der Durchreise</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Kurzbefehle</translation>
    </message>
    <message>
        <source>Lancer un raccourci</source>
        <translation>Kurzbefehl ausführen</translation>
    </message>
    <message>
        <source>Moniteur</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Processeur et mémoire</source>
        <translation>Prozessor und Speicher</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Réglages rapides</source>
        <translation>Schnelleinstellungen</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To-do</translation>
    </message>
    <message>
        <source>Vos listes de tâches</source>
        <translation>Ihre Aufgabenlisten</translation>
    </message>
    <message>
        <source>Pipette, capture, focus et bloc-notes</source>
        <translation>Pipette, Bildschirmfoto, Fokus und Notizblock</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Votre ville</source>
        <translation>Ihre Stadt</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message>
        <source>Swap : aucun</source>
        <translation>Swap: keiner</translation>
    </message>
    <message>
        <source>Swap : %@</source>
        <translation>Swap: %@</translation>
    </message>
    <message>
        <source>%@ au plus chaud</source>
        <translation>%@ an der heißesten Stelle</translation>
    </message>
    <message>
        <source>Pression normale</source>
        <translation>Normaler Druck</translation>
    </message>
    <message>
        <source>Pression élevée</source>
        <translation>Hoher Druck</translation>
    </message>
    <message>
        <source>Pression critique</source>
        <translation>Kritischer Druck</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Un peu élevée</source>
        <translation>Etwas erhöht</translation>
    </message>
    <message>
        <source>Élevée</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Critique</source>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>En charge</source>
        <translation>Lädt</translation>
    </message>
    <message>
        <source>Chargée</source>
        <translation>Geladen</translation>
    </message>
    <message>
        <source>Sur secteur</source>
        <translation>Am Netz</translation>
    </message>
    <message>
        <source>Sur batterie</source>
        <translation>Mit Akku</translation>
    </message>
    <message>
        <source>Un seul capteur</source>
        <translation>Ein Sensor</translation>
    </message>
    <message>
        <source>%lld capteurs</source>
        <translation>%lld Sensoren</translation>
    </message>
    <message>
        <source>%@ sur %@</source>
        <translation>%@ von %@</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>%@ libres</source>
        <translation>%@ frei</translation>
    </message>
    <message>
        <source>Allumé depuis %@</source>
        <translation>Eingeschaltet seit %@</translation>
    </message>
    <message>
        <source>%@ tr/min</source>
        <translation>%@ U/min</translation>
    </message>
    <message>
        <source>Ce système n&apos;offre pas d&apos;accès au contrôleur de gestion système.</source>
        <translation>Dieses System bietet keinen Zugriff auf den System-Management-Controller.</translation>
    </message>
</context>
<context>
    <name>MonitorActivityButton</name>
    <message>
        <source>Moniteur système</source>
        <translation>Systemmonitor</translation>
    </message>
</context>
<context>
    <name>MonitorCard</name>
    <message>
        <source>Mémoire</source>
        <translation>Speicher</translation>
    </message>
</context>
<context>
    <name>MonitorCoreBars</name>
    <message>
        <source>Cœurs</source>
        <translation>Kerne</translation>
    </message>
</context>
<context>
    <name>MonitorCoresBlock</name>
    <message>
        <source>Cœurs</source>
        <translation>Kerne</translation>
    </message>
    <message>
        <source>%lld de performance</source>
        <translation>%lld Leistung</translation>
    </message>
    <message>
        <source>%lld d&apos;efficacité</source>
        <translation>%lld Effizienz</translation>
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
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>Câblée</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Compressée</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>En cache</source>
        <translation>Im Cache</translation>
    </message>
</context>
<context>
    <name>MonitorPercent</name>
    <message>
        <source>Processeur</source>
        <translation>Prozessor</translation>
    </message>
</context>
<context>
    <name>MonitorProcessorBlock</name>
    <message>
        <source>Processeur</source>
        <translation>Prozessor</translation>
    </message>
    <message>
        <source>Dernière minute</source>
        <translation>Letzte Minute</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureBadge</name>
    <message>
        <source>Température du processeur</source>
        <translation>Prozessortemperatur</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureRow</name>
    <message>
        <source>en moyenne</source>
        <translation>im Mittel</translation>
    </message>
    <message>
        <source>État thermique du système</source>
        <translation>Thermischer Systemzustand</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>Semaine %1</source>
        <translation>Woche %1</translation>
    </message>
    <message>
        <source>Lu dans l&apos;agenda de cet ordinateur, seulement quand le mois est à l&apos;écran. Rien n&apos;en sort.</source>
        <translation>Aus dem Kalender dieses Computers gelesen, nur solange der Monat angezeigt wird. Nichts verlässt ihn.</translation>
    </message>
    <message>
        <source>Le système ne laisse Zarn+ qu&apos;ajouter à l&apos;agenda : les points restent éteints.</source>
        <translation>Das System lässt Zarn+ nur Einträge hinzufügen: Die Punkte bleiben aus.</translation>
    </message>
    <message>
        <source>Sans accès à l&apos;agenda, les points restent éteints. L&apos;accès se donne depuis la carte Agenda.</source>
        <translation>Ohne Kalenderzugriff bleiben die Punkte aus. Der Zugriff wird über die Kalender-Karte erteilt.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points sont ceux du dernier relevé.</source>
        <translation>Der Kalenderdienst antwortet nicht: Die Punkte stammen aus der letzten Abfrage.</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points viendront quand il répondra.</source>
        <translation>Der Kalenderdienst antwortet nicht: Die Punkte erscheinen, sobald er antwortet.</translation>
    </message>
</context>
<context>
    <name>MonthSettingsPage</name>
    <message>
        <source>Points des jours pris</source>
        <translation>Punkte an belegten Tagen</translation>
    </message>
    <message>
        <source>Début de semaine</source>
        <translation>Wochenbeginn</translation>
    </message>
    <message>
        <source>Ouvrir l&apos;Agenda</source>
        <translation>Kalender öffnen</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Connexion à %1…</source>
        <translation>Verbindung zu %1…</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter %1.</source>
        <translation>Das System hindert Zarn+ daran, %1 zu steuern.</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 läuft nicht.</translation>
    </message>
    <message>
        <source>Rien en lecture.</source>
        <translation>Keine Wiedergabe.</translation>
    </message>
    <message>
        <source>Utiliser %1</source>
        <translation>%1 verwenden</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Le bus de session refuse les messages de Zarn+ à %1 : une règle de la configuration de D-Bus, ou %1 lui-même, les interdit.</source>
        <translation>Der Sitzungsbus weist die Nachrichten von Zarn+ an %1 ab: Eine Regel der D-Bus-Konfiguration oder %1 selbst verbietet sie.</translation>
    </message>
</context>
<context>
    <name>MusicCard</name>
    <message>
        <source>Rien en lecture.</source>
        <translation>Keine Wiedergabe.</translation>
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
        <translation>Neue Erinnerung…</translation>
    </message>
</context>
<context>
    <name>NimboPlus</name>
    <message>
        <source>Atmosphère</source>
        <translation>Atmosphäre</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>Fluide</source>
        <translation>Fluid</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Palette personnalisée</source>
        <translation>Eigene Palette</translation>
    </message>
    <message>
        <source>Allumer pour animer le bureau avec %1.</source>
        <translation>Einschalten, um den Schreibtisch mit %1 zu beleben.</translation>
    </message>
</context>
<context>
    <name>NimboPlusDetail</name>
    <message>
        <source>Nimbo+ n&apos;est pas installé</source>
        <translation>Nimbo+ ist nicht installiert</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Nimbo+ est éteint</source>
        <translation>Nimbo+ ist aus</translation>
    </message>
    <message>
        <source>Intensité</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Tempo</translation>
    </message>
</context>
<context>
    <name>NotchTimerView</name>
    <message>
        <source>Session Focus, %1 restantes</source>
        <translation>Fokussitzung, noch %1</translation>
    </message>
</context>
<context>
    <name>NotchWingTarget</name>
    <message>
        <source>Session Focus en cours</source>
        <translation>Fokussitzung läuft</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Ouvre le lecteur dans Zarn+</source>
        <translation>Öffnet den Player in Zarn+</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>Nouvelle note</source>
        <translation>Neue Notiz</translation>
    </message>
</context>
<context>
    <name>NotesDetail</name>
    <message>
        <source>Une idée, un numéro, une ligne à ne pas perdre…</source>
        <translation>Eine Idee, eine Nummer, eine Zeile, die nicht verloren gehen soll…</translation>
    </message>
    <message>
        <source>Enregistré au fil de la frappe</source>
        <translation>Beim Tippen gesichert</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, en lecture seule</source>
        <translation>Notiz zu lang: nur ihr Anfang, schreibgeschützt</translation>
    </message>
    <message>
        <source>Collage coupé à %L1 caractères</source>
        <translation>Einfügen auf %L1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, non synchronisée</source>
        <translation>Notiz zu lang: nur ihr Anfang, nicht synchronisiert</translation>
    </message>
    <message>
        <source>Note trop longue pour être synchronisée</source>
        <translation>Notiz zu lang zum Synchronisieren</translation>
    </message>
    <message>
        <source>Note pleine : %L1 caractères au plus</source>
        <translation>Notiz voll: höchstens %L1 Zeichen</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Retour</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>PanelEdge</name>
    <message>
        <source>En bas</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>À gauche</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>À droite</source>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>PanelSignInView</name>
    <message>
        <source>Connectez-vous</source>
        <translation>Melden Sie sich an</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable.</source>
        <translation>Der Kontodienst ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>Ein Konto nimmt Ihre Einstellungen von Computer zu Computer mit.</translation>
    </message>
    <message>
        <source>Utiliser Zarn+ sans compte</source>
        <translation>Zarn+ ohne Konto verwenden</translation>
    </message>
    <message>
        <source>Connexion…</source>
        <translation>Anmeldung…</translation>
    </message>
    <message>
        <source>Continuer avec Google</source>
        <translation>Weiter mit Google</translation>
    </message>
    <message>
        <source>ou</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>sie@beispiel.de</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>Mindestens 6 Zeichen</translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>Rien n&apos;a été collé : l&apos;application qui a copié ne répond pas</source>
        <translation>Nichts wurde eingefügt: Die Anwendung, die kopiert hat, antwortet nicht</translation>
    </message>
    <message>
        <source>Rien n&apos;a été collé : le texte copié est trop long</source>
        <translation>Nichts wurde eingefügt: Der kopierte Text ist zu lang</translation>
    </message>
</context>
<context>
    <name>PermissionProbe</name>
    <message>
        <source>Aucun carnet de contacts n&apos;est accessible ici.</source>
        <translation>Hier ist kein Adressbuch erreichbar.</translation>
    </message>
    <message>
        <source>Les comptes en ligne ne se règlent pas sur ce bureau.</source>
        <translation>Online-Konten werden auf diesem Desktop nicht verwaltet.</translation>
    </message>
    <message>
        <source>Ce système ne permet pas de piloter vos applications.</source>
        <translation>Dieses System erlaubt nicht, Ihre Anwendungen zu steuern.</translation>
    </message>
    <message>
        <source>Messages n&apos;est pas installé sur ce système.</source>
        <translation>Nachrichten ist auf diesem System nicht installiert.</translation>
    </message>
    <message>
        <source>Aucun agenda n&apos;est accessible ici.</source>
        <translation>Hier ist kein Kalender erreichbar.</translation>
    </message>
    <message>
        <source>Aucune liste de rappels n&apos;est accessible ici.</source>
        <translation>Hier ist keine Erinnerungsliste erreichbar.</translation>
    </message>
    <message>
        <source>Le serveur X ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>Der X-Server zeigt Zarn+ die Tastenanschläge nicht: Das Leuchtfeuer kann ihnen nicht folgen.</translation>
    </message>
    <message>
        <source>Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>Diese Sitzung zeigt Zarn+ die Tastenanschläge nicht: Das Leuchtfeuer kann ihnen nicht folgen.</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Accordé.</source>
        <translation>Erteilt.</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>Permissions</name>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Musique</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>PermissionsPage</name>
    <message>
        <source>Quelques autorisations</source>
        <translation>Ein paar Berechtigungen</translation>
    </message>
    <message>
        <source>Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n&apos;envoie rien nulle part. Tout ce qu&apos;il lit reste sur cet ordinateur.</source>
        <translation>Erteilen Sie jetzt alles auf einmal: Zarn+ fragt Sie mitten in der Arbeit nicht erneut. Nichts wird irgendwohin gesendet. Alles, was es liest, bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>Demande en cours…</source>
        <translation>Wird angefragt…</translation>
    </message>
    <message>
        <source>Tout autoriser</source>
        <translation>Alle erlauben</translation>
    </message>
</context>
<context>
    <name>PinButton</name>
    <message>
        <source>Détacher la barre</source>
        <translation>Leiste lösen</translation>
    </message>
    <message>
        <source>Garder la barre ouverte</source>
        <translation>Leiste offen halten</translation>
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
        <translation>Wiedergabe</translation>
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
        <translation>Wiedergabe</translation>
    </message>
</context>
<context>
    <name>QuickActions</name>
    <message>
        <source>Envoyé à %@</source>
        <translation>An %@ gesendet</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>Das System hindert Zarn+ daran, Nachrichten zu steuern.</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>Senden fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Copié</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>« %@ » copié</source>
        <translation>„%@“ kopiert</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>Tout est prêt</source>
        <translation>Alles bereit</translation>
    </message>
    <message>
        <source>Alt + Espace</source>
        <translation>Alt + Leertaste</translation>
    </message>
    <message>
        <source>. Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.</source>
        <translation>. Zarn+ lebt im Benachrichtigungsbereich, ohne Symbol in der Taskleiste.</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou frappez %1</source>
        <translation>Schieben Sie den Zeiger gegen den Rand oder drücken Sie %1</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord (%1 est pris par une autre application)</source>
        <translation>Schieben Sie den Zeiger an den Rand (%1 ist von einer anderen Anwendung belegt)</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou lancez « %1 » par un raccourci clavier du bureau</source>
        <translation>Schieben Sie den Zeiger gegen den Rand, oder starten Sie „%1“ über ein Tastenkürzel des Desktops</translation>
    </message>
</context>
<context>
    <name>RecentRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
</context>
<context>
    <name>Recents</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Plus tôt</source>
        <translation>Früher</translation>
    </message>
</context>
<context>
    <name>RecentsDetail</name>
    <message>
        <source>Filtrer les récents</source>
        <translation>Zuletzt benutzte filtern</translation>
    </message>
    <message>
        <source>Lecture de l&apos;index…</source>
        <translation>Index wird gelesen…</translation>
    </message>
    <message>
        <source>Aucun fichier récent</source>
        <translation>Keine zuletzt benutzten Dateien</translation>
    </message>
    <message>
        <source>Rien ne correspond</source>
        <translation>Nichts passt</translation>
    </message>
</context>
<context>
    <name>RecipientPicker</name>
    <message>
        <source>Envoyer à…</source>
        <translation>Senden an…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Aucune conversation à proposer.</source>
        <translation>Kein Chat zum Vorschlagen.</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Marquer comme fait</source>
        <translation>Als erledigt markieren</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>En retard</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Sans date</source>
        <translation>Ohne Datum</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>Ohne Titel</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à vos rappels.</source>
        <translation>Zarn+ kann Ihren Erinnerungen nur etwas hinzufügen.</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour les voir ici.</source>
        <translation>Das System hat ihm „Nur hinzufügen“ gegeben. Stellen Sie auf „Vollzugriff“, um sie hier zu sehen.</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos rappels.</source>
        <translation>Zarn+ hat keinen Zugriff auf Ihre Erinnerungen.</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Sie werden nur gelesen, um hier angezeigt zu werden.</translation>
    </message>
    <message>
        <source>En retard · %1</source>
        <translation>Überfällig · %1</translation>
    </message>
    <message>
        <source>Rappel non enregistré : aucune liste n&apos;accueille les nouveaux rappels.</source>
        <translation>Erinnerung nicht gespeichert: Keine Liste nimmt neue Erinnerungen auf.</translation>
    </message>
    <message>
        <source>Rappel non enregistré : la liste des nouveaux rappels ne répond pas.</source>
        <translation>Erinnerung nicht gespeichert: Die Liste für neue Erinnerungen antwortet nicht.</translation>
    </message>
    <message>
        <source>Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés.</source>
        <translation>Einige Erinnerungslisten antworten nicht: Ihre zuletzt gelesenen Erinnerungen bleiben angezeigt.</translation>
    </message>
    <message>
        <source>Pas marqué comme fait, sa liste ne répond pas : %1</source>
        <translation>Nicht als erledigt markiert, seine Liste antwortet nicht: %1</translation>
    </message>
    <message>
        <source>La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l&apos;enregistrer.</source>
        <translation>Die Liste für neue Erinnerungen antwortet nicht: Diese Erinnerung erscheint, falls sie sie doch noch speichert.</translation>
    </message>
</context>
<context>
    <name>RemindersDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Rien à faire. Profitez-en.</source>
        <translation>Nichts zu tun. Genießen Sie es.</translation>
    </message>
    <message>
        <source>Les listes de rappels ne répondent pas.</source>
        <translation>Die Erinnerungslisten antworten nicht.</translation>
    </message>
    <message>
        <source>Elles seront lues de nouveau dès qu&apos;elles répondront.</source>
        <translation>Sie werden erneut gelesen, sobald sie antworten.</translation>
    </message>
</context>
<context>
    <name>Safari</name>
    <message>
        <source>Ajouté à la liste de lecture</source>
        <translation>Zur Leseliste hinzugefügt</translation>
    </message>
    <message>
        <source>Lecture seule : la session que %1 a enregistrée %2.</source>
        <translation>Nur lesbar: die Sitzung, die %1 %2 gespeichert hat.</translation>
    </message>
</context>
<context>
    <name>SafariDetail</name>
    <message>
        <source>Ouvrez-le pour retrouver vos onglets ici.</source>
        <translation>Öffnen Sie es, um Ihre Tabs hier zu sehen.</translation>
    </message>
    <message>
        <source>Aucun onglet</source>
        <translation>Keine Tabs</translation>
    </message>
    <message>
        <source>Filtrer les onglets</source>
        <translation>Tabs filtern</translation>
    </message>
    <message>
        <source>Aucun onglet ne correspond.</source>
        <translation>Kein Tab passt.</translation>
    </message>
    <message>
        <source>%1 est fermé</source>
        <translation>%1 ist geschlossen</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Navigateur introuvable</source>
        <translation>Kein Browser gefunden</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a trouvé ni Firefox ni un navigateur de la famille Chromium sur cet ordinateur.</source>
        <translation>Zarn+ hat auf diesem Computer weder Firefox noch einen Browser der Chromium-Familie gefunden.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ est nécessaire</source>
        <translation>Die Zarn+-Erweiterung wird benötigt</translation>
    </message>
    <message>
        <source>Onglets illisibles</source>
        <translation>Tabs nicht lesbar</translation>
    </message>
    <message>
        <source>%1 est ouvert, mais sans page.</source>
        <translation>%1 ist geöffnet, aber ohne Seite.</translation>
    </message>
</context>
<context>
    <name>SafariTabRow</name>
    <message>
        <source>Fermer l&apos;onglet</source>
        <translation>Tab schließen</translation>
    </message>
</context>
<context>
    <name>ScreenCapture</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l&apos;écran dans cette session Wayland.</source>
        <translation>Kein Desktop-Portal antwortet: Zarn+ kann in dieser Wayland-Sitzung keine Bildschirmaufnahme machen.</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas capturer l&apos;écran : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>Das Portal dieses Desktops kann den Bildschirm nicht aufnehmen: Zarn+ kann es in dieser Wayland-Sitzung nicht.</translation>
    </message>
</context>
<context>
    <name>ScriptEngine</name>
    <message>
        <source>Le script n&apos;a rendu ni résultat ni erreur.</source>
        <translation>Das Skript lieferte weder Ergebnis noch Fehler.</translation>
    </message>
    <message>
        <source>Ce bureau ne permet pas de piloter d&apos;autres applications.</source>
        <translation>Dieser Desktop kann keine anderen Apps steuern.</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copié</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>SearchLoupe</name>
    <message>
        <source>Chercher</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Rien ne correspond à « %1 »</source>
        <translation>Nichts passt zu „%1“</translation>
    </message>
    <message>
        <source>Zarn+ cherche dans ce que vous avez copié, déposé et reçu.</source>
        <translation>Zarn+ durchsucht, was Sie kopiert, abgelegt und empfangen haben.</translation>
    </message>
</context>
<context>
    <name>SessionPasswordWindow</name>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Zarn+ veut %1.</source>
        <translation>Zarn+ möchte %1.</translation>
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
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Envoyer à…</source>
        <translation>Senden an…</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source>^[%lld fichier](inflect: true)</source>
        <translation>
            <numerusform>%lld Datei</numerusform>
            <numerusform>%lld Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>ShelfCard</name>
    <message>
        <source>Dépôt</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Loslassen zum Ablegen</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>Dateien hierher ziehen</translation>
    </message>
    <message>
        <source>Glissez ici</source>
        <translation>Hierher ziehen</translation>
    </message>
</context>
<context>
    <name>ShelfDetail</name>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Loslassen zum Ablegen</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>Dateien hierher ziehen</translation>
    </message>
    <message>
        <source>Ils restent à portée, même après un redémarrage, sans être copiés.
Glissez-les hors de Zarn+ pour les reprendre.</source>
        <translation>Sie bleiben griffbereit, auch nach einem Neustart, ohne kopiert zu werden.
Ziehen Sie sie aus Zarn+ heraus, um sie zurückzuholen.</translation>
    </message>
    <message>
        <source>Vider</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>ShelfRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Retirer du dépôt</source>
        <translation>Aus der Ablage entfernen</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Double-clic : ouvrir dans Raccourcis</source>
        <translation>Doppelklick: in Kurzbefehle öffnen</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Lancer</source>
        <translation>Ausführen</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Raccourcis est introuvable</source>
        <translation>Kurzbefehle nicht gefunden</translation>
    </message>
    <message>
        <source>« %@ » ne répond pas</source>
        <translation>„%@“ antwortet nicht</translation>
    </message>
    <message>
        <source>« %@ » a échoué</source>
        <translation>„%@“ ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Raccourci terminé</source>
        <translation>Kurzbefehl beendet</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>Nichts passt zu „%@“</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Chercher un raccourci</source>
        <translation>Kurzbefehl suchen</translation>
    </message>
    <message>
        <source>Aucun raccourci</source>
        <translation>Keine Kurzbefehle</translation>
    </message>
    <message>
        <source>Ouvrir Raccourcis</source>
        <translation>Kurzbefehle öffnen</translation>
    </message>
    <message>
        <source>Favoris</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>Compte Zarn+</source>
        <translation>Zarn+-Konto</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>Ein Konto nimmt Ihre Einstellungen von Computer zu Computer mit.</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>sie@beispiel.de</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>Mindestens 6 Zeichen</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Konto erstellen</translation>
    </message>
</context>
<context>
    <name>SignalLamp</name>
    <message>
        <source>En sommeil</source>
        <translation>Ruht</translation>
    </message>
    <message>
        <source>Clavier confisqué</source>
        <translation>Tastatur belegt</translation>
    </message>
    <message>
        <source>La frappe éclaire</source>
        <translation>Tippen leuchtet</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Le phare a besoin de l&apos;autorisation « Surveillance de l&apos;entrée ».</source>
        <translation>Das Leuchtfeuer braucht die Berechtigung „Eingabeüberwachung“.</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Le serveur X refuse l&apos;écoute du clavier à Zarn+ : la surveillance de l&apos;entrée n&apos;est pas accordée.</source>
        <translation>Der X-Server lässt Zarn+ die Tastatur nicht abhören: Eingabeüberwachung ist nicht erteilt.</translation>
    </message>
    <message>
        <source>Autorisation accordée : le système l&apos;applique au prochain lancement de Zarn+.</source>
        <translation>Berechtigung erteilt: Das System wendet sie beim nächsten Start von Zarn+ an.</translation>
    </message>
    <message>
        <source>Relancer</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante.</source>
        <translation>Keine Leuchte auf diesem Computer gefunden: Tastatur ohne Anzeige oder entfernte Sitzung.</translation>
    </message>
    <message>
        <source>Prêt : la LED répond à chaque touche.</source>
        <translation>Bereit: Die LED reagiert auf jede Taste.</translation>
    </message>
    <message>
        <source>Aucun témoin ni bord à faire battre.</source>
        <translation>Weder Anzeige noch Rand zum Blinken.</translation>
    </message>
    <message>
        <source>Les claviers refusent Zarn+ : il faut pouvoir écrire dans /dev/input (groupe « input »), puis rouvrir la session.</source>
        <translation>Die Tastaturen verweigern Zarn+ den Zugriff: Schreibrechte auf /dev/input (Gruppe „input“) und eine neue Sitzung sind nötig.</translation>
    </message>
    <message>
        <source>Aucun clavier à témoin Verr. Maj. n&apos;est accessible.</source>
        <translation>Keine Tastatur mit Feststelltasten-Leuchte erreichbar.</translation>
    </message>
</context>
<context>
    <name>SignalsDetail</name>
    <message>
        <source>Un éclat du témoin Verr. Maj. à chaque touche frappée. Zarn+ ne lit pas ce que vous tapez : le signal qu&apos;il reçoit ne porte aucun caractère.</source>
        <translation>Ein Aufblitzen der Feststelltasten-Anzeige bei jedem Tastendruck. Zarn+ liest nicht, was Sie tippen: Das Signal enthält kein Zeichen.</translation>
    </message>
</context>
<context>
    <name>SignedInView</name>
    <message>
        <source>Se déconnecter</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés déverrouillé : la session ne sera pas gardée après la fermeture de Zarn+.</source>
        <translation>Kein entsperrter Schlüsselbund: Die Sitzung bleibt nach dem Beenden von Zarn+ nicht erhalten.</translation>
    </message>
</context>
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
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
        <translation>Nur von einer installierten Kopie</translation>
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
        <source>Téléchargement en cours · elle s&apos;installera aussitôt</source>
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
        <source>Le premier essai n&apos;a pas abouti</source>
        <translation>Der erste Versuch ist gescheitert</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Zarn+ %1 laden</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>Von %1</translation>
    </message>
    <message>
        <source> · une mise à jour attend</source>
        <translation> · ein Update wartet</translation>
    </message>
    <message>
        <source>Le curseur contre le bord bas · Alt+Espace est pris par une autre application</source>
        <translation>Der Zeiger gegen den unteren Rand · Alt+Leertaste ist von einer anderen Anwendung belegt</translation>
    </message>
</context>
<context>
    <name>Supabase</name>
    <message>
        <source>Adresse invalide</source>
        <translation>Ungültige Adresse</translation>
    </message>
    <message>
        <source>Réponse inattendue</source>
        <translation>Unerwartete Antwort</translation>
    </message>
    <message>
        <source>Erreur %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>La connexion %1 n&apos;est pas activée sur le service</source>
        <translation>Die Anmeldung mit %1 ist beim Dienst nicht aktiviert</translation>
    </message>
    <message>
        <source>E-mail ou mot de passe incorrect</source>
        <translation>E-Mail oder Passwort falsch</translation>
    </message>
    <message>
        <source>Un compte existe déjà avec cet e-mail</source>
        <translation>Mit dieser E-Mail gibt es schon ein Konto</translation>
    </message>
    <message>
        <source>Pas de connexion</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable</source>
        <translation>Der Kontodienst ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Vérifiez votre boîte mail pour confirmer le compte</source>
        <translation>Prüfen Sie Ihr Postfach, um das Konto zu bestätigen</translation>
    </message>
    <message>
        <source>Date illisible : %1</source>
        <translation>Unlesbares Datum: %1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans un moment</source>
        <translation>Zu viele Versuche: Versuchen Sie es gleich noch einmal</translation>
    </message>
    <message>
        <source>Le service de comptes est momentanément indisponible</source>
        <translation>Der Kontodienst ist vorübergehend nicht verfügbar</translation>
    </message>
    <message>
        <source>Mot de passe refusé : de 6 caractères à 72 octets</source>
        <translation>Passwort abgelehnt: 6 Zeichen bis 72 Byte</translation>
    </message>
    <message>
        <source>Adresse e-mail invalide</source>
        <translation>Ungültige E-Mail-Adresse</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>Trop de comptes créés depuis cette adresse : réessayez dans %1</source>
        <translation>Zu viele Konten von dieser Adresse erstellt: versuchen Sie es in %1 erneut</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans %1</source>
        <translation>Zu viele Versuche: versuchen Sie es in %1 erneut</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>%lld min</source>
        <translation>%lld Min.</translation>
    </message>
    <message>
        <source>%lld h %lld min</source>
        <translation>%lld h %lld Min.</translation>
    </message>
    <message>
        <source>%lld j %lld h</source>
        <translation>%lld T %lld h</translation>
    </message>
    <message>
        <source>NetworkManager est absent : Zarn+ ne peut pas piloter le Wi-Fi.</source>
        <translation>NetworkManager fehlt: Zarn+ kann das WLAN nicht steuern.</translation>
    </message>
    <message>
        <source>logind est absent : Zarn+ ne peut pas verrouiller la session.</source>
        <translation>logind fehlt: Zarn+ kann die Sitzung nicht sperren.</translation>
    </message>
    <message>
        <source>Aucun serveur X : Zarn+ ne peut pas montrer le bureau.</source>
        <translation>Kein X-Server: Zarn+ kann den Schreibtisch nicht zeigen.</translation>
    </message>
    <message>
        <source>Le gestionnaire de fenêtres ne sait pas montrer le bureau.</source>
        <translation>Der Fenstermanager kann den Schreibtisch nicht zeigen.</translation>
    </message>
    <message>
        <source>La session n&apos;a pas été verrouillée : logind a refusé ou n&apos;a pas répondu.</source>
        <translation>Die Sitzung wurde nicht gesperrt: logind hat abgelehnt oder nicht geantwortet.</translation>
    </message>
    <message>
        <source>Aucun appareil Wi-Fi trouvé.</source>
        <translation>Kein WLAN-Gerät gefunden.</translation>
    </message>
    <message>
        <source>Aucun serveur de son ne répond : Zarn+ ne peut pas régler le volume.</source>
        <translation>Kein Soundserver antwortet: Zarn+ kann die Lautstärke nicht einstellen.</translation>
    </message>
</context>
<context>
    <name>SystemTile</name>
    <message>
        <source>activé</source>
        <translation>an</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>SystemView</name>
    <message>
        <source>Corbeille vidée</source>
        <translation>Papierkorb geleert</translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>Dunkelmodus</translation>
    </message>
    <message>
        <source>Wi‑Fi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Sourdine</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Verrouiller</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Bureau</source>
        <translation>Schreibtisch</translation>
    </message>
</context>
<context>
    <name>ThinSlider</name>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
</context>
<context>
    <name>ThreadView</name>
    <message>
        <source>Retour</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>TodoCard</name>
    <message>
        <source>Tout est fait</source>
        <translation>Alles erledigt</translation>
    </message>
    <message>
        <source>Ajouter une tâche</source>
        <translation>Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Ajouter une première tâche</source>
        <translation>Erste Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Als offen markieren</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>Non enregistré</source>
        <translation>Nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>TodoCardRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Als offen markieren</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Als erledigt markieren</translation>
    </message>
</context>
<context>
    <name>TodoComposer</name>
    <message>
        <source>Ajouter une tâche…</source>
        <translation>Aufgabe hinzufügen…</translation>
    </message>
    <message>
        <source>Collage trop long : %L1 lignes gardées</source>
        <translation>Einfügen zu lang: %L1 Zeilen behalten</translation>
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
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>„%1“ löschen?</translation>
    </message>
    <message>
        <source>Elle est vide.</source>
        <translation>Sie ist leer.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>TodoDocument</name>
    <message>
        <source>Tâches</source>
        <translation>Aufgaben</translation>
    </message>
</context>
<context>
    <name>TodoDueTag</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Gestern</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Renommer</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Supprimer…</source>
        <translation>Löschen…</translation>
    </message>
</context>
<context>
    <name>TodoListRow</name>
    <message>
        <source>Nom de la liste</source>
        <translation>Listenname</translation>
    </message>
    <message>
        <source>Options de la liste</source>
        <translation>Listenoptionen</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>Listes</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Nouvelle liste</source>
        <translation>Neue Liste</translation>
    </message>
    <message>
        <source>Nom de la liste</source>
        <translation>Listenname</translation>
    </message>
    <message>
        <source>Rien à faire pour l&apos;instant.</source>
        <translation>Im Moment nichts zu tun.</translation>
    </message>
    <message>
        <source>Notez une tâche dans le champ du haut.</source>
        <translation>Notieren Sie eine Aufgabe im Feld oben.</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Effacer les terminées</source>
        <translation>Erledigte löschen</translation>
    </message>
    <message>
        <source>Tout est fait</source>
        <translation>Alles erledigt</translation>
    </message>
    <message>
        <source>Chargement de la liste…</source>
        <translation>Liste wird geladen…</translation>
    </message>
    <message>
        <source>La liste ne peut pas être enregistrée : %1. Vos modifications restent ici et seront enregistrées dès que possible.</source>
        <translation>Die Liste kann nicht gesichert werden: %1. Ihre Änderungen bleiben hier und werden so bald wie möglich gesichert.</translation>
    </message>
    <message>
        <source>Une copie de vos tâches est gardée dans %1</source>
        <translation>Eine Kopie Ihrer Aufgaben liegt in %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Masquer cet avis</source>
        <translation>Hinweis ausblenden</translation>
    </message>
    <message>
        <source>Zarn+ est resté ouvert : vos tâches ne peuvent être enregistrées nulle part (%1). Faites de la place sur le disque avant de quitter, sinon elles seront perdues.</source>
        <translation>Zarn+ bleibt geöffnet: Ihre Aufgaben können nirgends gespeichert werden (%1). Schaffen Sie vor dem Beenden Platz auf dem Datenträger, sonst gehen sie verloren.</translation>
    </message>
    <message>
        <source>La copie %1 ne peut pas être lue.</source>
        <translation>Die Kopie %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Récupérer</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Remettre dans la liste les tâches de cette copie</source>
        <translation>Die Aufgaben dieser Kopie wieder in die Liste aufnehmen</translation>
    </message>
</context>
<context>
    <name>TodoQuickDue</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Semaine prochaine</source>
        <translation>Nächste Woche</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>TodoStarButton</name>
    <message>
        <source>Retirer l&apos;étoile</source>
        <translation>Stern entfernen</translation>
    </message>
    <message>
        <source>Marquer comme importante</source>
        <translation>Als wichtig markieren</translation>
    </message>
</context>
<context>
    <name>TodoStore</name>
    <message>
        <source>Tâche supprimée</source>
        <translation>Aufgabe gelöscht</translation>
    </message>
    <message>
        <source>Terminées effacées</source>
        <translation>Erledigte gelöscht</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>„%1“ gelöscht</translation>
    </message>
</context>
<context>
    <name>TodoTaskRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Als offen markieren</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>Supprimer la tâche</source>
        <translation>Aufgabe löschen</translation>
    </message>
    <message>
        <source>Titre de la tâche</source>
        <translation>Aufgabentitel</translation>
    </message>
    <message>
        <source>Ajouter une note…</source>
        <translation>Notiz hinzufügen…</translation>
    </message>
</context>
<context>
    <name>TodoUndoToast</name>
    <message>
        <source>Annuler</source>
        <comment>todo.undo</comment>
        <extracomment>todo.undo</extracomment>
        <translation>Widerrufen</translation>
    </message>
</context>
<context>
    <name>ToolStrip</name>
    <message>
        <source>Prélever une couleur à l&apos;écran</source>
        <translation>Farbe vom Bildschirm aufnehmen</translation>
    </message>
    <message>
        <source>Capturer une zone de l&apos;écran vers le Dépôt</source>
        <translation>Bildschirmbereich in die Ablage aufnehmen</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Passer la barre en haut</source>
        <translation>Leiste nach oben</translation>
    </message>
    <message>
        <source>Passer la barre en bas</source>
        <translation>Leiste nach unten</translation>
    </message>
    <message>
        <source>Notes · %1</source>
        <translation>Notizen · %1</translation>
    </message>
    <message>
        <source>Bloc-notes</source>
        <translation>Notizblock</translation>
    </message>
    <message>
        <source>Terminer la réorganisation</source>
        <translation>Anordnen beenden</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil</source>
        <translation>Startseite anordnen</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>en pause</source>
        <translation>pausiert</translation>
    </message>
    <message>
        <source>Allumer le phare · la LED clignote quand vous tapez</source>
        <translation>Leuchtfeuer an · die LED blinkt beim Tippen</translation>
    </message>
    <message>
        <source>Le phare attend une autorisation · voir ce qui manque</source>
        <translation>Das Leuchtfeuer wartet auf eine Berechtigung · sehen, was fehlt</translation>
    </message>
    <message>
        <source>Éteindre le phare</source>
        <translation>Leuchtfeuer ausschalten</translation>
    </message>
    <message>
        <source>Note copiée</source>
        <translation>Notiz kopiert</translation>
    </message>
    <message>
        <source>%1 copié</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Capture déposée</source>
        <translation>Bildschirmfoto abgelegt</translation>
    </message>
</context>
<context>
    <name>TrashTile</name>
    <message>
        <source>Confirmer le vidage de la corbeille</source>
        <translation>Leeren des Papierkorbs bestätigen</translation>
    </message>
    <message>
        <source>Vider la corbeille</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message>
        <source>vide</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Corbeille vidée</source>
        <translation>Papierkorb geleert</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>%1 dedans</source>
        <translation>%1 darin</translation>
    </message>
</context>
<context>
    <name>UniversalSearchField</name>
    <message>
        <source>Chercher</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Leertaste</translation>
    </message>
    <message>
        <source>Fermer la recherche</source>
        <translation>Suche schließen</translation>
    </message>
</context>
<context>
    <name>UnreadBadge</name>
    <message>
        <source>%1 messages non lus</source>
        <translation>%1 ungelesene Nachrichten</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <source>Ouvrir la page de téléchargement</source>
        <translation>Downloadseite öffnen</translation>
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
        <translation>Suche nach Updates …</translation>
    </message>
    <message>
        <source>Zarn+ est à jour.</source>
        <translation>Zarn+ ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Zarn+ %1 est disponible.</source>
        <translation>Zarn+ %1 ist verfügbar.</translation>
    </message>
    <message>
        <source>Elle s&apos;installe depuis la page de téléchargement.</source>
        <translation>Sie wird über die Downloadseite installiert.</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour ne répond pas.</source>
        <translation>Der Update-Server antwortet nicht.</translation>
    </message>
    <message>
        <source>La liste des mises à jour est illisible.</source>
        <translation>Die Update-Liste ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Les mises à jour s&apos;installent depuis la page de téléchargement.</source>
        <translation>Updates werden über die Downloadseite installiert.</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour n&apos;a pas donné la liste.</source>
        <translation>Der Update-Server hat die Liste nicht geliefert.</translation>
    </message>
</context>
<context>
    <name>UpdateNotchBadge</name>
    <message>
        <source>Une mise à jour attend</source>
        <translation>Ein Update wartet</translation>
    </message>
</context>
<context>
    <name>UpdatePill</name>
    <message>
        <source>Mise à jour %1 disponible</source>
        <translation>Update %1 verfügbar</translation>
    </message>
</context>
<context>
    <name>VolumeSlider</name>
    <message>
        <source>Couper le son</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Rendre le son</source>
        <translation>Ton einschalten</translation>
    </message>
</context>
<context>
    <name>Weather</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Ciel dégagé</source>
        <translation>Klarer Himmel</translation>
    </message>
    <message>
        <source>Plutôt dégagé</source>
        <translation>Überwiegend klar</translation>
    </message>
    <message>
        <source>Éclaircies</source>
        <translation>Heiter bis wolkig</translation>
    </message>
    <message>
        <source>Couvert</source>
        <translation>Bedeckt</translation>
    </message>
    <message>
        <source>Brouillard</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Bruine</source>
        <translation>Nieselregen</translation>
    </message>
    <message>
        <source>Bruine verglaçante</source>
        <translation>Gefrierender Nieselregen</translation>
    </message>
    <message>
        <source>Pluie</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Forte pluie</source>
        <translation>Starkregen</translation>
    </message>
    <message>
        <source>Pluie verglaçante</source>
        <translation>Gefrierender Regen</translation>
    </message>
    <message>
        <source>Neige</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Forte neige</source>
        <translation>Starker Schneefall</translation>
    </message>
    <message>
        <source>Averses</source>
        <translation>Schauer</translation>
    </message>
    <message>
        <source>Fortes averses</source>
        <translation>Starke Schauer</translation>
    </message>
    <message>
        <source>Averses de neige</source>
        <translation>Schneeschauer</translation>
    </message>
    <message>
        <source>Orage</source>
        <translation>Gewitter</translation>
    </message>
    <message>
        <source>Orage et grêle</source>
        <translation>Gewitter mit Hagel</translation>
    </message>
    <message>
        <source>Temps inconnu</source>
        <translation>Wetter unbekannt</translation>
    </message>
    <message>
        <source>Hors ligne : la météo reviendra avec le réseau.</source>
        <translation>Offline: Das Wetter kommt mit dem Netz zurück.</translation>
    </message>
    <message>
        <source>Le service météo ne répond pas pour l&apos;instant.</source>
        <translation>Der Wetterdienst antwortet gerade nicht.</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>À jour à %@ · Open-Meteo</source>
        <translation>Stand %@ · Open-Meteo</translation>
    </message>
    <message>
        <source>Tapez le nom d&apos;une autre ville.</source>
        <translation>Geben Sie den Namen einer anderen Stadt ein.</translation>
    </message>
    <message>
        <source>Tapez le nom de votre ville.</source>
        <translation>Geben Sie den Namen Ihrer Stadt ein.</translation>
    </message>
    <message>
        <source>Recherche…</source>
        <translation>Suche…</translation>
    </message>
    <message>
        <source>Aucune ville de ce nom.</source>
        <translation>Keine Stadt mit diesem Namen.</translation>
    </message>
</context>
<context>
    <name>WeatherCard</name>
    <message>
        <source>Le temps d&apos;une ville, d&apos;un coup d&apos;œil.</source>
        <translation>Das Wetter einer Stadt auf einen Blick.</translation>
    </message>
    <message>
        <source>Choisir une ville</source>
        <translation>Stadt wählen</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Wird gelesen…</translation>
    </message>
</context>
<context>
    <name>WeatherCityButton</name>
    <message>
        <source>Changer de ville</source>
        <translation>Stadt wechseln</translation>
    </message>
</context>
<context>
    <name>WeatherCityPicker</name>
    <message>
        <source>Chercher une ville…</source>
        <translation>Stadt suchen…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Aucune localisation : Zarn+ ne connaît que la ville que vous tapez. Données Open-Meteo.</source>
        <translation>Kein Standort: Zarn+ kennt nur die Stadt, die Sie eingeben. Daten von Open-Meteo.</translation>
    </message>
</context>
<context>
    <name>WeatherPage</name>
    <message>
        <source>Lecture de la météo…</source>
        <translation>Wetter wird gelesen…</translation>
    </message>
    <message>
        <source>Zarn+ réessaiera quand vous rouvrirez le panneau, dans deux minutes au plus tôt.</source>
        <translation>Zarn+ versucht es erneut, wenn Sie das Panel wieder öffnen, frühestens in zwei Minuten.</translation>
    </message>
    <message>
        <source>Changer de ville</source>
        <translation>Stadt wechseln</translation>
    </message>
</context>
<context>
    <name>WebBrowsers</name>
    <message>
        <source>Le fichier de session de Firefox est endommagé.</source>
        <translation>Die Sitzungsdatei von Firefox ist beschädigt.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une session de Firefox.</source>
        <translation>Diese Datei ist keine Firefox-Sitzung.</translation>
    </message>
    <message>
        <source>La session de Firefox est trop grande pour être lue.</source>
        <translation>Die Firefox-Sitzung ist zu groß zum Lesen.</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas encore enregistré sa session.</source>
        <translation>Firefox hat seine Sitzung noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ a donné une réponse illisible.</source>
        <translation>Die Zarn+-Erweiterung hat eine unlesbare Antwort gegeben.</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas de liste de lecture.</source>
        <translation>Firefox hat keine Leseliste.</translation>
    </message>
    <message>
        <source>La page n&apos;a pas été ajoutée à la liste de lecture.</source>
        <translation>Die Seite wurde nicht zur Leseliste hinzugefügt.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ donne les onglets en direct, les active et les ferme. Dans Firefox : about:addons › Installer un module depuis un fichier › %1. Pour tous les utilisateurs : une règle « Extensions » dans %2.</source>
        <translation>Die Zarn+-Erweiterung liefert die Tabs live, holt sie nach vorn und schließt sie. In Firefox: about:addons › Add-on aus Datei installieren › %1. Für alle Benutzer: eine Richtlinie „Extensions“ in %2.</translation>
    </message>
    <message>
        <source>%1 ne montre ses onglets qu&apos;à l&apos;extension Zarn+. Dans %1 : chrome://extensions › Mode développeur › Charger l&apos;extension non empaquetée › %2. Pour tous les utilisateurs : une règle « ExtensionInstallForcelist » dans %3.</source>
        <translation>%1 zeigt seine Tabs nur der Zarn+-Erweiterung. In %1: chrome://extensions › Entwicklermodus › Entpackte Erweiterung laden › %2. Für alle Benutzer: eine Richtlinie „ExtensionInstallForcelist“ in %3.</translation>
    </message>
    <message>
        <source>L&apos;onglet n&apos;a pas pu être atteint.</source>
        <translation>Der Tab war nicht erreichbar.</translation>
    </message>
    <message>
        <source>Sans l&apos;extension Zarn+, %1 ne laisse pas Zarn+ agir sur ses onglets.</source>
        <translation>Ohne die Zarn+-Erweiterung lässt %1 Zarn+ nicht auf seine Tabs zugreifen.</translation>
    </message>
</context>
<context>
    <name>WhatItIsPage</name>
    <message>
        <source>Musique</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Kalender</translation>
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
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>Zuletzt benutzt</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Kurzbefehle</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>Wörterbuch</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>Am Bildschirmrand.</translation>
    </message>
    <message>
        <source>Votre musique, vos messages, votre agenda et votre bureau :
tout ce qu&apos;on va chercher dix fois par jour,
sans quitter des yeux ce qu&apos;on fait.</source>
        <translation>Ihre Musik, Ihre Nachrichten, Ihr Kalender und Ihr Schreibtisch:
alles, wonach Sie zehnmal am Tag greifen,
ohne den Blick von Ihrer Arbeit zu nehmen.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n&apos;en sort jamais.</source>
        <translation>Was Zarn+ auf diesem Computer liest (Nachrichten, Kalender, Zwischenablage), verlässt ihn nie.</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryPanel</name>
    <message>
        <source>Choisir une carte</source>
        <translation>Karte wählen</translation>
    </message>
    <message>
        <source>Grande place</source>
        <translation>Großer Platz</translation>
    </message>
    <message>
        <source>Petite place</source>
        <translation>Kleiner Platz</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryRow</name>
    <message>
        <source>Remettre %1</source>
        <translation>%1 zurücklegen</translation>
    </message>
    <message>
        <source>Poser %1</source>
        <translation>%1 platzieren</translation>
    </message>
</context>
<context>
    <name>WorldClockSettingsPage</name>
    <message>
        <source>Vos horloges · deux ou trois</source>
        <translation>Ihre Uhren · zwei oder drei</translation>
    </message>
    <message>
        <source>Mise à jour chaque minute, panneau ouvert seulement.</source>
        <translation>Jede Minute aktualisiert, nur bei offenem Panel.</translation>
    </message>
    <message>
        <source>Ajouter une ville</source>
        <translation>Stadt hinzufügen</translation>
    </message>
    <message>
        <source>Tokyo, Lima, Oslo…</source>
        <translation>Tokio, Lima, Oslo…</translation>
    </message>
</context>
<context>
    <name>ZarnSwitch</name>
    <message>
        <source>activé</source>
        <translation>an</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>aus</translation>
    </message>
</context>
<context>
    <name>zarn::AppcastUpdater</name>
    <message>
        <source>Aucun flux de mises à jour n&apos;est configuré.</source>
        <translation>Kein Update-Feed ist eingerichtet.</translation>
    </message>
    <message>
        <source>le serveur a répondu %1</source>
        <translation>der Server antwortete %1</translation>
    </message>
    <message>
        <source>la liste dépasse %L1 octets</source>
        <translation>die Liste ist größer als %L1 Byte</translation>
    </message>
    <message>
        <source>aucune réponse en %1 s</source>
        <translation>keine Antwort in %1 s</translation>
    </message>
</context>
<context>
    <name>zarn::ContactsModule</name>
    <message>
        <source>Appeler</source>
        <translation>Anrufen</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Écrire un e-mail</source>
        <translation>E-Mail schreiben</translation>
    </message>
    <message>
        <source>Appeler %1</source>
        <translation>%1 anrufen</translation>
    </message>
    <message>
        <source>FaceTime audio %1</source>
        <translation>FaceTime Audio %1</translation>
    </message>
    <message>
        <source>Copier %1</source>
        <translation>%1 kopieren</translation>
    </message>
    <message>
        <source>Écrire à %1</source>
        <translation>An %1 schreiben</translation>
    </message>
    <message>
        <source>Ouvrir dans Contacts</source>
        <translation>In Kontakte öffnen</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos contacts.</source>
        <translation>Zarn+ hat keinen Zugriff auf Ihre Kontakte.</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Sie werden nur gelesen, um hier angezeigt zu werden.</translation>
    </message>
    <message>
        <source>Lecture du carnet…</source>
        <translation>Adressbuch wird gelesen…</translation>
    </message>
    <message>
        <source>Personne à ce nom.</source>
        <translation>Niemand mit diesem Namen.</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu.</source>
        <translation>Das Adressbuch konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu : voici les derniers contacts lus.</source>
        <translation>Das Adressbuch konnte nicht gelesen werden: Dies sind die zuletzt gelesenen Kontakte.</translation>
    </message>
</context>
<context>
    <name>zarn::HomeColors</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>Am Bildschirmrand.</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingFlow</name>
    <message>
        <source>Dans la fenêtre qui s&apos;ouvre : retirez Zarn+ s&apos;il y figure déjà, puis glissez-y l&apos;application révélée dans le gestionnaire de fichiers.</source>
        <translation>Im sich öffnenden Fenster: Entfernen Sie Zarn+, falls es schon dort steht, und ziehen Sie dann die im Dateimanager gezeigte App hinein.</translation>
    </message>
    <message>
        <source>Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s&apos;ouvre.</source>
        <translation>Das System hat diese Frage schon beantwortet: Aktivieren Sie Zarn+ im sich öffnenden Bereich.</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingWindowController</name>
    <message>
        <source>Bienvenue dans Zarn+</source>
        <translation>Willkommen bei Zarn+</translation>
    </message>
</context>
<context>
    <name>zarn::PermissionCenter</name>
    <message>
        <source>Refusé pour %1.</source>
        <translation>Für %1 verweigert.</translation>
    </message>
    <message>
        <source>Pour piloter %1 sans quitter des yeux ce que vous faites.</source>
        <translation>Um %1 zu steuern, ohne den Blick von Ihrer Arbeit zu nehmen.</translation>
    </message>
    <message>
        <source>Contrôler vos applications</source>
        <translation>Ihre Apps steuern</translation>
    </message>
    <message>
        <source>Accéder aux contacts</source>
        <translation>Auf Kontakte zugreifen</translation>
    </message>
    <message>
        <source>Pour afficher les noms de vos correspondants plutôt que leurs numéros.</source>
        <translation>Um die Namen Ihrer Kontakte statt ihrer Nummern zu zeigen.</translation>
    </message>
    <message>
        <source>Voir votre agenda</source>
        <translation>Ihren Kalender sehen</translation>
    </message>
    <message>
        <source>Pour afficher vos rendez-vous du jour et le lien de la réunion en cours.</source>
        <translation>Um Ihre heutigen Termine und den Link des laufenden Meetings zu zeigen.</translation>
    </message>
    <message>
        <source>Voir vos rappels</source>
        <translation>Ihre Erinnerungen sehen</translation>
    </message>
    <message>
        <source>Pour afficher vos rappels du jour et en cocher sans ouvrir Rappels.</source>
        <translation>Um Ihre heutigen Erinnerungen zu zeigen und abzuhaken, ohne Erinnerungen zu öffnen.</translation>
    </message>
    <message>
        <source>Voir la frappe, pour le phare</source>
        <translation>Tippen sehen, für das Leuchtfeuer</translation>
    </message>
    <message>
        <source>Pour que la LED du clavier puisse clignoter à chaque touche. Zarn+ ne lit jamais ce que vous tapez : le signal ne porte aucun caractère.</source>
        <translation>Damit die Tastatur-LED bei jeder Taste blinken kann. Zarn+ liest nie, was Sie tippen: Das Signal enthält kein Zeichen.</translation>
    </message>
    <message>
        <source>Lire vos conversations</source>
        <translation>Ihre Chats lesen</translation>
    </message>
    <message>
        <source>Messages range ses conversations dans un dossier protégé par le système.</source>
        <translation>Nachrichten speichert seine Chats in einem vom System geschützten Ordner.</translation>
    </message>
    <message>
        <source>%1 et %2</source>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>zarn::PortalHotKeyGrab</name>
    <message>
        <source>Ouvrir ou fermer le panneau de Zarn+</source>
        <translation>Das Zarn+-Panel öffnen oder schließen</translation>
    </message>
</context>
<context>
    <name>zarn::RecentsModule</name>
    <message>
        <source>« %1 » n&apos;existe plus.</source>
        <translation>„%1“ existiert nicht mehr.</translation>
    </message>
</context>
<context>
    <name>zarn::TodoPageController</name>
    <message>
        <source>Terminées</source>
        <translation>Erledigt</translation>
    </message>
</context>
<context>
    <name>zarn::TodoStore</name>
    <message>
        <source>le lien de la liste mène à %1, qui n&apos;existe pas</source>
        <translation>der Link der Liste führt zu %1, das nicht existiert</translation>
    </message>
    <message>
        <source>un autre fichier a pris sa place et ne peut pas être mis de côté</source>
        <translation>eine andere Datei hat ihren Platz eingenommen und kann nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>votre quota d&apos;espace disque est atteint</source>
        <translation>Ihr Speicherkontingent ist erschöpft</translation>
    </message>
    <message>
        <source>le disque n&apos;accepte que la lecture</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>l&apos;accès au dossier est refusé</source>
        <translation>der Zugriff auf den Ordner wird verweigert</translation>
    </message>
    <message>
        <source>le disque signale une erreur d&apos;écriture</source>
        <translation>der Datenträger meldet einen Schreibfehler</translation>
    </message>
    <message>
        <source>un fichier occupe la place d&apos;un dossier de la liste</source>
        <translation>eine Datei steht an der Stelle eines Ordners der Liste</translation>
    </message>
    <message>
        <source>le dossier de la liste a disparu</source>
        <translation>der Ordner der Liste ist verschwunden</translation>
    </message>
    <message>
        <source>les liens de la liste tournent en rond</source>
        <translation>die Links der Liste verweisen im Kreis</translation>
    </message>
    <message>
        <source>erreur inattendue du système de fichiers</source>
        <translation>unerwarteter Fehler des Dateisystems</translation>
    </message>
</context>
</TS>
