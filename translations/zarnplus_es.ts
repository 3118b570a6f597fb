<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>Account</name>
    <message>
        <source>Synchronisé</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>Déconnecté</source>
        <translation>Sesión cerrada</translation>
    </message>
    <message>
        <source>Jamais synchronisé</source>
        <translation>Nunca sincronizado</translation>
    </message>
    <message>
        <source>Créer le compte</source>
        <translation>Crear la cuenta</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>J&apos;ai déjà un compte</source>
        <translation>Ya tengo una cuenta</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Crear una cuenta</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Sesión iniciada</translation>
    </message>
    <message>
        <source>Compte créé</source>
        <translation>Cuenta creada</translation>
    </message>
    <message>
        <source>Une erreur est survenue</source>
        <translation>Se produjo un error</translation>
    </message>
    <message>
        <source>Synchronisation impossible</source>
        <translation>No se pudo sincronizar</translation>
    </message>
    <message>
        <source>Synchronisé %1</source>
        <translation>Sincronizado %1</translation>
    </message>
</context>
<context>
    <name>AnswerBlock</name>
    <message>
        <source>Copier</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Ouvrir dans Dictionnaire</source>
        <translation>Abrir en Diccionario</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>ce n&apos;est pas un flux RSS</source>
        <translation>no es un canal RSS</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>document vide</source>
        <translation>documento vacío</translation>
    </message>
</context>
<context>
    <name>AppleNotesComposer</name>
    <message>
        <source>Nouvelle note…</source>
        <translation>Nueva nota…</translation>
    </message>
</context>
<context>
    <name>AppleNotesDetail</name>
    <message>
        <source>Automatisation refusée</source>
        <translation>Automatización denegada</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de lire vos notes. Autorisez-le dans les Paramètres.</source>
        <translation>El sistema impide que Zarn+ lea tus notas. Permítelo en Configuración.</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Abrir Configuración</translation>
    </message>
    <message>
        <source>Filtrer les notes</source>
        <translation>Filtrar notas</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>Ninguna nota</translation>
    </message>
    <message>
        <source>Aucune note ne correspond.</source>
        <translation>Ninguna nota coincide.</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut ni lire ni écrire de notes</source>
        <translation>Este ordenador no puede leer ni escribir notas</translation>
    </message>
    <message>
        <source>Connexion à Gnote…</source>
        <translation>Conectando con Gnote…</translation>
    </message>
    <message>
        <source>Gnote s&apos;ouvre en coulisse : vos notes arrivent.</source>
        <translation>Gnote se abre en segundo plano: tus notas ya llegan.</translation>
    </message>
    <message>
        <source>Écrivez-en une ci-dessus : elle ira dans Gnote.</source>
        <translation>Escribe una arriba: irá a Gnote.</translation>
    </message>
</context>
<context>
    <name>Appointment</name>
    <message>
        <source>Sans titre</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>terminado</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>en %1 min</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>en %1 h</translation>
    </message>
</context>
<context>
    <name>AppointmentRow</name>
    <message>
        <source>· en cours</source>
        <translation>· en curso</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Unirse</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>Abrir en Calendario</translation>
    </message>
</context>
<context>
    <name>ArrangeBadge</name>
    <message>
        <source>Retirer de l&apos;accueil</source>
        <translation>Quitar del inicio</translation>
    </message>
    <message>
        <source>Choisir une carte pour cette place</source>
        <translation>Elegir una tarjeta para este lugar</translation>
    </message>
    <message>
        <source>Remettre sur l&apos;accueil</source>
        <translation>Volver a poner en el inicio</translation>
    </message>
</context>
<context>
    <name>ArrangeBar</name>
    <message>
        <source>Glissez pour ranger, « − » pour retirer.</source>
        <translation>Arrastra para ordenar, «−» para quitar.</translation>
    </message>
    <message>
        <source>Glissez pour ranger.</source>
        <translation>Arrastra para ordenar.</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte avec « − ».</source>
        <translation>Primero quita una tarjeta con «−».</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte.</source>
        <translation>Primero quita una tarjeta.</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Tout remettre</source>
        <translation>Restaurar todo</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>AttachmentFileRow</name>
    <message>
        <source>Pièce jointe %1, cliquer pour ouvrir</source>
        <translation>Adjunto %1, haz clic para abrir</translation>
    </message>
</context>
<context>
    <name>AttachmentView</name>
    <message>
        <source>Photo, cliquer pour ouvrir</source>
        <translation>Foto, haz clic para abrir</translation>
    </message>
    <message>
        <source>Pièce jointe indisponible</source>
        <translation>Adjunto no disponible</translation>
    </message>
</context>
<context>
    <name>BackChevron</name>
    <message>
        <source>Retour</source>
        <translation>Atrás</translation>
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
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Plus rien aujourd&apos;hui</source>
        <translation>Nada más hoy</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda.</source>
        <translation>Zarn+ solo puede añadir a tu calendario.</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour voir vos rendez-vous ici.</source>
        <translation>El sistema le dio «Solo añadir». Cámbialo a «Acceso completo» para ver tus citas aquí.</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Abrir Configuración</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à votre agenda.</source>
        <translation>Zarn+ no tiene acceso a tu calendario.</translation>
    </message>
    <message>
        <source>Rien n&apos;en sort : vos rendez-vous sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Nada sale de aquí: tus citas se leen para mostrarse aquí y en ningún otro sitio.</translation>
    </message>
    <message>
        <source>Agenda injoignable</source>
        <translation>Agenda inaccesible</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>Injoignable</source>
        <translation>Inaccesible</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : voici les rendez-vous lus avant.</source>
        <translation>El servicio de calendarios no responde: estas son las citas leídas antes.</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas.</source>
        <translation>El servicio de calendarios no responde.</translation>
    </message>
    <message>
        <source>Vos agendas sont listés, mais le service qui lit leurs rendez-vous est injoignable. Ils s&apos;afficheront ici dès qu&apos;il répondra.</source>
        <translation>Sus calendarios están en la lista, pero el servicio que lee sus citas no está accesible. Aparecerán aquí en cuanto responda.</translation>
    </message>
</context>
<context>
    <name>CalendarCard</name>
    <message>
        <source>Agenda</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>CalendarDetail</name>
    <message>
        <source>Plus rien aujourd&apos;hui.</source>
        <translation>Nada más hoy.</translation>
    </message>
</context>
<context>
    <name>CityResultRow</name>
    <message>
        <source>Ajouter %1</source>
        <translation>Añadir %1</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>lien</source>
        <translation>enlace</translation>
    </message>
    <message>
        <source>%lld lignes</source>
        <translation>%lld líneas</translation>
    </message>
    <message>
        <source>1 caractère</source>
        <translation>1 carácter</translation>
    </message>
    <message>
        <source>%lld caractères</source>
        <translation>%lld caracteres</translation>
    </message>
    <message>
        <source>Copiez quelque chose : ça apparaîtra ici.</source>
        <translation>Copia algo: aparecerá aquí.</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>Nada coincide con «%@»</translation>
    </message>
</context>
<context>
    <name>ClipboardDetail</name>
    <message>
        <source>Rechercher</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Confirmer l&apos;effacement</source>
        <translation>Confirmar el borrado</translation>
    </message>
    <message>
        <source>Effacer l&apos;historique</source>
        <translation>Borrar el historial</translation>
    </message>
</context>
<context>
    <name>ClipboardRow</name>
    <message>
        <source>Copié</source>
        <translation>Copiado</translation>
    </message>
</context>
<context>
    <name>ClipboardSummary</name>
    <message>
        <source>Copié</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Rien de copié</source>
        <translation>Nada copiado</translation>
    </message>
</context>
<context>
    <name>ClockSettingRow</name>
    <message>
        <source>Retirer %1</source>
        <translation>Quitar %1</translation>
    </message>
</context>
<context>
    <name>Clocks</name>
    <message>
        <source>même heure</source>
        <translation>misma hora</translation>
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
        <translation>Tres relojes como máximo: quita uno para añadir otro.</translation>
    </message>
    <message>
        <source>Le nom d&apos;une ville, d&apos;un pays ou d&apos;un fuseau.</source>
        <translation>El nombre de una ciudad, un país o una zona horaria.</translation>
    </message>
    <message>
        <source>Lecture des fuseaux…</source>
        <translation>Leyendo las zonas horarias…</translation>
    </message>
    <message>
        <source>Aucune ville à ce nom. Essayez son nom anglais, ou le pays.</source>
        <translation>Ninguna ciudad con ese nombre. Prueba con su nombre en inglés o con el país.</translation>
    </message>
</context>
<context>
    <name>ColorSampler</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas prélever de couleur dans cette session Wayland.</source>
        <translation>Ningún portal de escritorio responde: Zarn+ no puede tomar un color en esta sesión Wayland.</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas prélever de couleur : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>El portal de este escritorio no sabe tomar un color: Zarn+ no puede hacerlo en esta sesión Wayland.</translation>
    </message>
</context>
<context>
    <name>ContactsDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Abrir Configuración</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Permitir</translation>
    </message>
</context>
<context>
    <name>ContactsSearchField</name>
    <message>
        <source>Rechercher un contact…</source>
        <translation>Buscar un contacto…</translation>
    </message>
</context>
<context>
    <name>CopyLinkButton</name>
    <message>
        <source>Lien copié</source>
        <translation>Enlace copiado</translation>
    </message>
    <message>
        <source>Copier le lien</source>
        <translation>Copiar el enlace</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>Décompte</source>
        <translation>Cuenta atrás</translation>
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
        <translation>Es hoy</translation>
    </message>
    <message>
        <source>Choisissez un jour dans le mois.</source>
        <translation>Elige un día del mes.</translation>
    </message>
    <message>
        <source>Dans %lld j %lld h</source>
        <translation>En %lld d %lld h</translation>
    </message>
    <message>
        <source>Dans %lld h %lld min</source>
        <translation>En %lld h %lld min</translation>
    </message>
    <message>
        <source>Passé depuis %lld j</source>
        <translation>Hace %lld d</translation>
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
        <translation>Hace %lld d</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>Choisir une date</source>
        <translation>Elegir una fecha</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Elegir</translation>
    </message>
</context>
<context>
    <name>CountdownSettingsPage</name>
    <message>
        <source>Nom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Vacances</source>
        <translation>Vacaciones</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Une heure plus tôt</source>
        <translation>Una hora antes</translation>
    </message>
    <message>
        <source>Une heure plus tard</source>
        <translation>Una hora después</translation>
    </message>
    <message>
        <source>Effacer la date</source>
        <translation>Borrar la fecha</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>Mes siguiente</translation>
    </message>
</context>
<context>
    <name>CurrentTabHeader</name>
    <message>
        <source>Ajouter à la liste de lecture</source>
        <translation>Añadir a la lista de lectura</translation>
    </message>
</context>
<context>
    <name>DaylightMark</name>
    <message>
        <source>Il fait jour</source>
        <translation>Es de día</translation>
    </message>
    <message>
        <source>Il fait nuit</source>
        <translation>Es de noche</translation>
    </message>
</context>
<context>
    <name>DesktopFacilities</name>
    <message>
        <source>Le raccourci du bureau</source>
        <translation>El atajo del escritorio</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Le panneau s&apos;ouvre aussi depuis ce menu.</source>
        <translation>En este escritorio Wayland, Zarn+ funciona a través de XWayland: empujar el puntero contra el borde abre el panel, pero Alt+Espacio solo responde cuando una aplicación X11 tiene el teclado. El panel también se abre desde este menú.</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Ailleurs, un raccourci clavier du bureau qui lance « zarnplus --toggle » l&apos;ouvre, comme le menu de Zarn+ dans la zone de notification.</source>
        <translation>En este escritorio Wayland, Zarn+ funciona a través de XWayland: empujar el puntero contra el borde abre el panel, pero Alt+Espacio solo responde cuando una aplicación X11 tiene el teclado. En los demás casos lo abre un atajo de teclado del escritorio que ejecute «zarnplus --toggle», igual que el menú de Zarn+ en el área de notificación.</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>Copié</source>
        <translation>Copiado</translation>
    </message>
</context>
<context>
    <name>DictionaryDetail</name>
    <message>
        <source>sérendipité</source>
        <translation>serendipia</translation>
    </message>
    <message>
        <source>Un mot, un calcul, une conversion…</source>
        <translation>Una palabra, un cálculo, una conversión…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Rien dans le dictionnaire</source>
        <translation>Nada en el diccionario</translation>
    </message>
    <message>
        <source>Essayez</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Le serveur de dictionnaire ne répond pas</source>
        <translation>El servidor de diccionario no responde</translation>
    </message>
</context>
<context>
    <name>DropTarget</name>
    <message>
        <source>Ils resteront à portée sans être copiés.</source>
        <translation>Seguirán a mano sin copiarse.</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Suelta para dejar</translation>
    </message>
    <message>
        <source>Déposez vos fichiers</source>
        <translation>Deja tus archivos</translation>
    </message>
    <message>
        <source>Déposé</source>
        <translation>Dejado</translation>
    </message>
    <message>
        <source>%1 fichiers déposés</source>
        <translation>%1 archivos dejados</translation>
    </message>
</context>
<context>
    <name>FaceEnrollmentView</name>
    <message>
        <source>Portez ou retirez vos lunettes pendant cette nouvelle capture.</source>
        <translation>Ponte o quítate las gafas durante esta nueva captura.</translation>
    </message>
</context>
<context>
    <name>FaceLock</name>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Portapapeles</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message numerus="yes">
        <source>Visage %n</source>
        <translation>
            <numerusform>Cara %n</numerusform>
            <numerusform>Cara %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon visage</source>
        <translation>Mi cara</translation>
    </message>
    <message>
        <source>Pas assez d&apos;angles captés. Réessayez, en tournant lentement la tête.</source>
        <translation>No se captaron suficientes ángulos. Inténtalo de nuevo girando la cabeza despacio.</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Le verrou est activé.</source>
        <translation>Guardado. El bloqueo está activado.</translation>
    </message>
    <message>
        <source>Placez votre visage devant la caméra.</source>
        <translation>Coloca tu cara delante de la cámara.</translation>
    </message>
    <message>
        <source>Rapprochez-vous un peu.</source>
        <translation>Acércate un poco.</translation>
    </message>
    <message>
        <source>Centrez votre visage.</source>
        <translation>Centra tu cara.</translation>
    </message>
    <message>
        <source>Gardez les yeux ouverts.</source>
        <translation>Mantén los ojos abiertos.</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran, sans bouger…</source>
        <translation>Mira la pantalla, sin moverte…</translation>
    </message>
    <message>
        <source>Tournez lentement la tête, en cercle.</source>
        <translation>Gira la cabeza despacio, en círculo.</translation>
    </message>
    <message>
        <source>Encore un peu…</source>
        <translation>Un poco más…</translation>
    </message>
    <message>
        <source>Apparence ajoutée</source>
        <translation>Apariencia añadida</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>Añadir una apariencia</translation>
    </message>
    <message>
        <source>Profil ajouté</source>
        <translation>Perfil añadido</translation>
    </message>
    <message>
        <source>Nouveau profil de visage</source>
        <translation>Nuevo perfil de cara</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Le système demande l&apos;accès à la caméra.</source>
        <translation>El sistema pide acceso a la cámara.</translation>
    </message>
    <message>
        <source>La caméra démarre…</source>
        <translation>La cámara se está iniciando…</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Portez ou retirez vos lunettes pour ajouter l&apos;autre apparence.</source>
        <translation>Guardado. Ponte o quítate las gafas para añadir la otra apariencia.</translation>
    </message>
    <message>
        <source>C&apos;est enregistré.</source>
        <translation>Guardado.</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à la caméra.</source>
        <translation>Zarn+ no tiene acceso a la cámara.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré. Elle est peut-être utilisée par une autre app.</source>
        <translation>La cámara no se inició. Puede que otra app la esté usando.</translation>
    </message>
    <message>
        <source>Le visage n&apos;a pas pu être enregistré sur cet ordinateur.</source>
        <translation>No se pudo guardar la cara en este ordenador.</translation>
    </message>
    <message>
        <source>Angles : %1 sur %2</source>
        <translation>Ángulos: %1 de %2</translation>
    </message>
    <message>
        <source>Les périphériques vidéo refusent ce compte : ajoutez-le au groupe « video », puis rouvrez la session.</source>
        <translation>Los dispositivos de vídeo rechazan esta cuenta: añádela al grupo «video» y vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>déverrouiller le panneau</source>
        <translation>desbloquear el panel</translation>
    </message>
    <message numerus="yes">
        <source>Supprimer les %Ln profils ?</source>
        <translation>
            <numerusform>¿Eliminar el %Ln perfil?</numerusform>
            <numerusform>¿Eliminar los %Ln perfiles?</numerusform>
        </translation>
    </message>
    <message>
        <source>Toutes leurs empreintes sont effacées de cet ordinateur.</source>
        <translation>Todas sus huellas se borran de este ordenador.</translation>
    </message>
    <message>
        <source>Le verrou sera désactivé.</source>
        <translation>El bloqueo se desactivará.</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>¿Eliminar «%1»?</translation>
    </message>
    <message>
        <source>Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur.</source>
        <translation>Sus huellas, incluidas las aprendidas en tus desbloqueos, se borran de este ordenador.</translation>
    </message>
    <message>
        <source>C&apos;est le dernier profil : le verrou sera désactivé.</source>
        <translation>Es el último perfil: el bloqueo se desactivará.</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Créé le %1</source>
        <translation>Creado el %1</translation>
    </message>
    <message>
        <source>%L1 sur %L2</source>
        <translation>%L1 de %L2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln profils au maximum</source>
        <translation>
            <numerusform>%Ln perfil como máximo</numerusform>
            <numerusform>%Ln perfiles como máximo</numerusform>
        </translation>
    </message>
    <message>
        <source>Activé · pages choisies</source>
        <translation>Activado · páginas elegidas</translation>
    </message>
    <message>
        <source>Activé · tout le panneau</source>
        <translation>Activado · todo el panel</translation>
    </message>
    <message>
        <source>Visage à réenregistrer</source>
        <translation>Cara por volver a registrar</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Aucun profil de visage</source>
        <translation>Ningún perfil de cara</translation>
    </message>
    <message>
        <source>Tout le panneau</source>
        <translation>Todo el panel</translation>
    </message>
    <message>
        <source>Pages choisies</source>
        <translation>Páginas elegidas</translation>
    </message>
    <message>
        <source>Aussitôt</source>
        <translation>Inmediatamente</translation>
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
        <translation>No se detectó ninguna cara.</translation>
    </message>
    <message>
        <source>Visage non reconnu.</source>
        <translation>Cara no reconocida.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré.</source>
        <translation>La cámara no se inició.</translation>
    </message>
    <message>
        <source>Aucun visage enregistré sur cet ordinateur.</source>
        <translation>Ninguna cara registrada en este ordenador.</translation>
    </message>
    <message>
        <source>Recherche de votre visage…</source>
        <translation>Buscando tu cara…</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>Déverrouillé</source>
        <translation>Desbloqueado</translation>
    </message>
    <message>
        <source>Saisissez le mot de passe de votre session.</source>
        <translation>Introduce la contraseña de tu sesión.</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran pour déverrouiller.</source>
        <translation>Mira la pantalla para desbloquear.</translation>
    </message>
    <message>
        <source>Zarn+ est déverrouillé</source>
        <translation>Zarn+ está desbloqueado</translation>
    </message>
    <message>
        <source>Zarn+ est verrouillé</source>
        <translation>Zarn+ está bloqueado</translation>
    </message>
    <message>
        <source>Reconnu : %1</source>
        <translation>Reconocido: %1</translation>
    </message>
    <message>
        <source>%1 est déverrouillé</source>
        <translation>%1 está desbloqueado</translation>
    </message>
    <message>
        <source>%1 est verrouillé</source>
        <translation>%1 está bloqueado</translation>
    </message>
    <message>
        <source>aucune caméra détectée</source>
        <translation>no se detectó ninguna cámara</translation>
    </message>
    <message>
        <source>module d&apos;analyse introuvable</source>
        <translation>módulo de análisis no encontrado</translation>
    </message>
    <message>
        <source>module d&apos;analyse illisible</source>
        <translation>módulo de análisis ilegible</translation>
    </message>
    <message>
        <source>modèle introuvable</source>
        <translation>modelo no encontrado</translation>
    </message>
    <message>
        <source>modèle illisible</source>
        <translation>modelo ilegible</translation>
    </message>
    <message>
        <source>accès à la caméra refusé</source>
        <translation>acceso a la cámara denegado</translation>
    </message>
    <message>
        <source>module de la caméra introuvable</source>
        <translation>módulo de la cámara no encontrado</translation>
    </message>
    <message>
        <source>module de la caméra illisible</source>
        <translation>módulo de la cámara ilegible</translation>
    </message>
    <message>
        <source>un périphérique vidéo refuse ce compte (ajoutez-le au groupe « video », puis rouvrez la session)</source>
        <translation>un dispositivo de vídeo rechaza esta cuenta (añádela al grupo «video» y vuelve a iniciar sesión)</translation>
    </message>
    <message>
        <source>Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts.</source>
        <translation>Tus ojos parecían cerrados en la mayoría de las imágenes. Inténtalo de nuevo con los ojos bien abiertos.</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré : %1.</source>
        <translation>La cámara no se inició: %1.</translation>
    </message>
    <message>
        <source>fichier introuvable : %1</source>
        <translation>archivo no encontrado: %1</translation>
    </message>
    <message>
        <source>image illisible : %1</source>
        <translation>imagen ilegible: %1</translation>
    </message>
    <message>
        <source>vidéo illisible : %1</source>
        <translation>vídeo ilegible: %1</translation>
    </message>
    <message>
        <source>pas d’image dans : %1</source>
        <translation>sin imagen en: %1</translation>
    </message>
    <message>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>Contraseña incorrecta. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau.</source>
        <translation>Las caras registradas ya no se pueden reconocer: vuelva a registrarlas.</translation>
    </message>
    <message>
        <source>À réenregistrer</source>
        <translation>Para volver a registrar</translation>
    </message>
    <message>
        <source>Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) pour être mieux reconnu.</source>
        <translation>Esta captura es un poco escasa. Añade otra apariencia (gafas, otra luz) para que te reconozca mejor.</translation>
    </message>
</context>
<context>
    <name>FaceLockAccountRow</name>
    <message>
        <source>Verrou visage</source>
        <translation>Bloqueo facial</translation>
    </message>
    <message>
        <source>Régler</source>
        <translation>Configurar</translation>
    </message>
</context>
<context>
    <name>FaceLockOverlay</name>
    <message>
        <source>Réessayer</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Utiliser le mot de passe de la session</source>
        <translation>Usar la contraseña de la sesión</translation>
    </message>
</context>
<context>
    <name>FaceLockScanOffer</name>
    <message>
        <source>Votre visage n&apos;a pas été reconnu, mais le mot de passe confirme que c&apos;est vous. Ajouter cette image à « %1 » pour être reconnu la prochaine fois ?</source>
        <translation>Su cara no se ha reconocido, pero la contraseña confirma que es usted. ¿Añadir esta imagen a «%1» para que le reconozca la próxima vez?</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Non merci</source>
        <translation>No, gracias</translation>
    </message>
</context>
<context>
    <name>FaceLockSettingsPage</name>
    <message>
        <source>Réglages verrouillés</source>
        <translation>Ajustes bloqueados</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Verrou visage</source>
        <translation>Bloqueo facial</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>Añadir un perfil</translation>
    </message>
    <message>
        <source>L&apos;accueil et toutes les pages restent couverts jusqu&apos;au déverrouillage.</source>
        <translation>El inicio y todas las páginas quedan cubiertos hasta el desbloqueo.</translation>
    </message>
    <message>
        <source>Reverrouiller</source>
        <translation>Volver a bloquear</translation>
    </message>
    <message>
        <source>Pratique, pas un coffre-fort : une photo peut tromper une caméra. Aucune image n&apos;est gardée ; l&apos;empreinte du visage, affinée aux déverrouillages nets et quand votre mot de passe confirme un essai manqué de peu, reste sur cet ordinateur, n&apos;est envoyée nulle part et s&apos;efface depuis Profils de visage.</source>
        <translation>Práctico, no una caja fuerte: una foto puede engañar a una cámara. No se guarda ninguna imagen; la huella facial, afinada con los desbloqueos limpios y cuando tu contraseña confirma un intento fallido por poco, se queda en este ordenador, no se envía a ningún sitio y se borra desde Perfiles de cara.</translation>
    </message>
</context>
<context>
    <name>FaceLockVeilFace</name>
    <message>
        <source>Verrouillé</source>
        <translation>Bloqueado</translation>
    </message>
</context>
<context>
    <name>FaceProfileAddSlot</name>
    <message>
        <source>Ajouter un profil</source>
        <translation>Añadir un perfil</translation>
    </message>
</context>
<context>
    <name>FaceProfileConfirmation</name>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>FaceProfileNamingRow</name>
    <message>
        <source>Nom du profil</source>
        <translation>Nombre del perfil</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>FaceProfileRenameField</name>
    <message>
        <source>Nom du profil</source>
        <translation>Nombre del perfil</translation>
    </message>
</context>
<context>
    <name>FaceProfileRow</name>
    <message>
        <source>Renommer</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>Añadir una apariencia</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEmptyState</name>
    <message>
        <source>Aucun profil de visage</source>
        <translation>Ningún perfil de cara</translation>
    </message>
    <message>
        <source>Le verrou s&apos;est désactivé : il n&apos;a plus de visage à reconnaître.</source>
        <translation>El bloqueo se desactivó: ya no tiene ninguna cara que reconocer.</translation>
    </message>
    <message>
        <source>Ajoutez un profil pour que le verrou reconnaisse votre visage.</source>
        <translation>Añade un perfil para que el bloqueo reconozca tu cara.</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>Añadir un perfil</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEntry</name>
    <message>
        <source>Profils de visage</source>
        <translation>Perfiles de cara</translation>
    </message>
</context>
<context>
    <name>FaceProfilesPage</name>
    <message>
        <source>Verrou visage</source>
        <translation>Bloqueo facial</translation>
    </message>
    <message>
        <source>Profils de visage</source>
        <translation>Perfiles de cara</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>Eliminar todo</translation>
    </message>
</context>
<context>
    <name>FavoriteTile</name>
    <message>
        <source>Lancer %@</source>
        <translation>Ejecutar %@</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Quitar de favoritos</translation>
    </message>
</context>
<context>
    <name>FeaturesPage</name>
    <message>
        <source>La musique au bord</source>
        <translation>La música en el borde</translation>
    </message>
    <message>
        <source>Le morceau en cours vit dans le notch. Pause, suivant, sans fenêtre.</source>
        <translation>La canción actual vive en el notch. Pausa, siguiente, sin ventana.</translation>
    </message>
    <message>
        <source>Répondre d&apos;un geste</source>
        <translation>Responder con un gesto</translation>
    </message>
    <message>
        <source>Vos derniers messages, et la réponse part sans ouvrir Messages.</source>
        <translation>Tus últimos mensajes, y la respuesta sale sin abrir Mensajes.</translation>
    </message>
    <message>
        <source>Tout se retrouve</source>
        <translation>Todo se encuentra</translation>
    </message>
    <message>
        <source>Une recherche qui traverse le copié, le déposé, le reçu et l&apos;agenda.</source>
        <translation>Una búsqueda que recorre lo copiado, lo dejado, lo recibido y el calendario.</translation>
    </message>
    <message>
        <source>Rien n&apos;est perdu</source>
        <translation>Nada se pierde</translation>
    </message>
    <message>
        <source>Presse-papiers et étagère : ce qu&apos;on copie ou dépose se retrouve.</source>
        <translation>Portapapeles y estante: lo que copias o dejas se vuelve a encontrar.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ vous épargne</source>
        <translation>Lo que Zarn+ te ahorra</translation>
    </message>
    <message>
        <source>Quatre gestes qu&apos;on fait dix fois par jour, ramenés au bord de l&apos;écran.</source>
        <translation>Cuatro gestos que haces diez veces al día, llevados al borde de la pantalla.</translation>
    </message>
</context>
<context>
    <name>Focus</name>
    <message>
        <source>Pause terminée, la session reprend.</source>
        <translation>Pausa terminada, la sesión se reanuda.</translation>
    </message>
    <message>
        <source>Pause terminée, à vous de reprendre.</source>
        <translation>Pausa terminada, te toca reanudar.</translation>
    </message>
    <message>
        <source>Cycle terminé, la pause longue commence.</source>
        <translation>Ciclo terminado, empieza la pausa larga.</translation>
    </message>
    <message>
        <source>Cycle terminé, place à la pause longue.</source>
        <translation>Ciclo terminado, es hora de la pausa larga.</translation>
    </message>
    <message>
        <source>Session terminée, la pause commence.</source>
        <translation>Sesión terminada, empieza la pausa.</translation>
    </message>
    <message>
        <source>Session terminée, bien joué.</source>
        <translation>Sesión terminada, bien hecho.</translation>
    </message>
    <message>
        <source>Session %1 sur %2</source>
        <translation>Sesión %1 de %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Démarrer la pause</source>
        <translation>Empezar la pausa</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Concentración</translation>
    </message>
    <message>
        <source>Pause courte</source>
        <translation>Pausa corta</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>Pausa larga</translation>
    </message>
</context>
<context>
    <name>FocusAutoRow</name>
    <message>
        <source>Enchaîner automatiquement</source>
        <translation>Encadenar automáticamente</translation>
    </message>
</context>
<context>
    <name>FocusControls</name>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 min</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>Añadir 5 minutos</translation>
    </message>
    <message>
        <source>Passer la pause</source>
        <translation>Saltar la pausa</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>Saltar</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>FocusDial</name>
    <message>
        <source>en pause</source>
        <translation>en pausa</translation>
    </message>
</context>
<context>
    <name>FocusLengthsRow</name>
    <message>
        <source>Pause courte</source>
        <translation>Pausa corta</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>Pausa larga</translation>
    </message>
    <message>
        <source>Sessions par cycle</source>
        <translation>Sesiones por ciclo</translation>
    </message>
</context>
<context>
    <name>FocusNextRow</name>
    <message>
        <source>Ensuite</source>
        <translation>Después</translation>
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
        <translation>Duración de la sesión</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Retirer 5 minutes</source>
        <translation>Quitar 5 minutos</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>Añadir 5 minutos</translation>
    </message>
</context>
<context>
    <name>FocusSoundToggle</name>
    <message>
        <source>Son de fin de phase coupé</source>
        <translation>Sonido de fin de fase desactivado</translation>
    </message>
    <message>
        <source>Son de fin de phase</source>
        <translation>Sonido de fin de fase</translation>
    </message>
</context>
<context>
    <name>FocusTodayView</name>
    <message>
        <source>Aujourd&apos;hui : %1 sessions, %2 min de concentration</source>
        <translation>Hoy: %1 sesiones, %2 min de concentración</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
</context>
<context>
    <name>GitHub</name>
    <message>
        <source>· à jour à %1</source>
        <translation>· actualizado a las %1</translation>
    </message>
    <message>
        <source>Le presse-papiers ne contient pas de jeton GitHub.</source>
        <translation>El portapapeles no contiene ningún token de GitHub.</translation>
    </message>
    <message>
        <source>Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d&apos;autre.</source>
        <translation>Guardado en el llavero de este ordenador. Enviado a GitHub y a nadie más.</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>Algunas organizaciones ocultan parte de los resultados mientras este token no esté autorizado para su SSO.</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>Autorizar el token</translation>
    </message>
    <message>
        <source>Rien de visible avec ce jeton</source>
        <translation>Nada visible con este token</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>Token clásico</translation>
    </message>
    <message>
        <source>À relire</source>
        <translation>Por revisar</translation>
    </message>
    <message>
        <source>Vos pull requests</source>
        <translation>Tus pull requests</translation>
    </message>
    <message>
        <source>Tickets assignés</source>
        <translation>Issues asignados</translation>
    </message>
    <message>
        <source>Fusionnées ou fermées, 14 jours</source>
        <translation>Fusionadas o cerradas, 14 días</translation>
    </message>
    <message>
        <source>Rien en cours</source>
        <translation>Nada en curso</translation>
    </message>
    <message>
        <source>Aucune pull request ouverte, rien à relire, aucun ticket assigné.</source>
        <translation>Ninguna pull request abierta, nada que revisar, ningún issue asignado.</translation>
    </message>
    <message numerus="yes">
        <source>Autres sur GitHub : %n</source>
        <translation>
            <numerusform>%n más en GitHub</numerusform>
            <numerusform>%n más en GitHub</numerusform>
        </translation>
    </message>
    <message>
        <source>Tout voir</source>
        <translation>Ver todo</translation>
    </message>
    <message>
        <source>Aucune activité récente</source>
        <translation>Ninguna actividad reciente</translation>
    </message>
    <message>
        <source>GitHub garde trente jours d&apos;activité.</source>
        <translation>GitHub guarda treinta días de actividad.</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Aucun projet.</source>
        <translation>Ningún proyecto.</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>Dépôts</source>
        <translation>Repositorios</translation>
    </message>
    <message>
        <source>Aucun dépôt.</source>
        <translation>Ningún repositorio.</translation>
    </message>
    <message>
        <source>Il manque une portée à ce jeton</source>
        <translation>A este token le falta un alcance</translation>
    </message>
    <message>
        <source>Les notifications demandent la portée « notifications » ou « repo ».</source>
        <translation>Las notificaciones requieren el alcance «notifications» o «repo».</translation>
    </message>
    <message>
        <source>GitHub garde les notifications pour les jetons classiques</source>
        <translation>GitHub reserva las notificaciones a los tokens clásicos</translation>
    </message>
    <message>
        <source>Un jeton à accès précis n&apos;y a pas droit. Un jeton classique avec la portée « notifications » (ou « repo ») les ouvre.</source>
        <translation>Un token de acceso detallado no tiene derecho a ellas. Un token clásico con el alcance «notifications» (o «repo») las abre.</translation>
    </message>
    <message>
        <source>Voir sur GitHub</source>
        <translation>Ver en GitHub</translation>
    </message>
    <message>
        <source>Aucune notification non lue</source>
        <translation>Ninguna notificación sin leer</translation>
    </message>
    <message>
        <source>Tout est lu. Profitez-en.</source>
        <translation>Todo leído. Disfrútalo.</translation>
    </message>
    <message>
        <source>Non lues</source>
        <translation>No leídas</translation>
    </message>
    <message>
        <source>Changer de jeton</source>
        <translation>Cambiar de token</translation>
    </message>
    <message>
        <source>Pull requests</source>
        <translation>Pull requests</translation>
    </message>
    <message>
        <source>PR</source>
        <translation>PR</translation>
    </message>
    <message>
        <source>Activité</source>
        <translation>Actividad</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Notif.</source>
        <translation>Notif.</translation>
    </message>
    <message>
        <source>SSO requis</source>
        <translation>SSO requerido</translation>
    </message>
    <message>
        <source>Limite atteinte</source>
        <translation>Límite alcanzado</translation>
    </message>
    <message>
        <source>Jeton refusé</source>
        <translation>Token rechazado</translation>
    </message>
    <message>
        <source>Accès refusé</source>
        <translation>Acceso denegado</translation>
    </message>
    <message>
        <source>Introuvable</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>Sin respuesta</translation>
    </message>
    <message>
        <source>Une organisation exige d&apos;autoriser ce jeton pour son SSO.</source>
        <translation>Una organización exige autorizar este token para su SSO.</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Reprise à %@.</source>
        <translation>Límite de solicitudes alcanzado. Se reanuda a las %@.</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Nouvel essai dans une minute.</source>
        <translation>Límite de solicitudes alcanzado. Nuevo intento en un minuto.</translation>
    </message>
    <message>
        <source>GitHub refuse ce jeton : il a expiré ou a été révoqué.</source>
        <translation>GitHub rechaza este token: ha caducado o se ha revocado.</translation>
    </message>
    <message>
        <source>Ce jeton n&apos;ouvre pas ces données. Vérifiez ses autorisations.</source>
        <translation>Este token no da acceso a estos datos. Revisa sus permisos.</translation>
    </message>
    <message>
        <source>GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton.</source>
        <translation>GitHub no encuentra estos datos o no se los muestra a este token.</translation>
    </message>
    <message>
        <source>Hors ligne. Les chiffres reprendront au retour du réseau.</source>
        <translation>Sin conexión. Las cifras volverán con la red.</translation>
    </message>
    <message>
        <source>GitHub ne répond pas pour l&apos;instant.</source>
        <translation>GitHub no responde por ahora.</translation>
    </message>
    <message>
        <source>Le trousseau de clés a refusé de ranger le jeton.</source>
        <translation>El llavero se negó a guardar el token.</translation>
    </message>
    <message>
        <source>Le trousseau de clés ne rend plus le jeton : collez-le de nouveau.</source>
        <translation>El llavero ya no devuelve el token: pégalo de nuevo.</translation>
    </message>
    <message>
        <source>GitHub ne reconnaît pas ce jeton.</source>
        <translation>GitHub no reconoce este token.</translation>
    </message>
    <message>
        <source>Brouillon</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>Fusionnée</source>
        <translation>Fusionada</translation>
    </message>
    <message>
        <source>Fermée</source>
        <translation>Cerrada</translation>
    </message>
    <message>
        <source>Conflit</source>
        <translation>Conflicto</translation>
    </message>
    <message>
        <source>Vérifications en échec</source>
        <translation>Comprobaciones fallidas</translation>
    </message>
    <message>
        <source>Approuvée</source>
        <translation>Aprobada</translation>
    </message>
    <message>
        <source>À corriger</source>
        <translation>Por corregir</translation>
    </message>
    <message>
        <source>En revue</source>
        <translation>En revisión</translation>
    </message>
    <message>
        <source>Vérifications réussies</source>
        <translation>Comprobaciones superadas</translation>
    </message>
    <message>
        <source>Vérifications en cours</source>
        <translation>Comprobaciones en curso</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Ayer</translation>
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
        <translation>Push en %1</translation>
    </message>
    <message>
        <source>Nouvelle version</source>
        <translation>Nueva versión</translation>
    </message>
    <message>
        <source>Commentaire sur un commit</source>
        <translation>Comentario en un commit</translation>
    </message>
    <message>
        <source>1 commit sur %1</source>
        <translation>1 commit en %1</translation>
    </message>
    <message numerus="yes">
        <source>%n commits sur %1</source>
        <translation>
            <numerusform>%n commit en %1</numerusform>
            <numerusform>%n commits en %1</numerusform>
        </translation>
    </message>
    <message>
        <source>forcé</source>
        <translation>forzado</translation>
    </message>
    <message>
        <source>PR ouverte %1</source>
        <translation>PR abierta %1</translation>
    </message>
    <message>
        <source>PR fusionnée %1</source>
        <translation>PR fusionada %1</translation>
    </message>
    <message>
        <source>PR fermée %1</source>
        <translation>PR cerrada %1</translation>
    </message>
    <message>
        <source>PR rouverte %1</source>
        <translation>PR reabierta %1</translation>
    </message>
    <message>
        <source>PR mise à jour %1</source>
        <translation>PR actualizada %1</translation>
    </message>
    <message>
        <source>Relecture approuvée %1</source>
        <translation>Revisión aprobada %1</translation>
    </message>
    <message>
        <source>Modifications demandées %1</source>
        <translation>Cambios solicitados %1</translation>
    </message>
    <message>
        <source>Relecture commentée %1</source>
        <translation>Revisión comentada %1</translation>
    </message>
    <message>
        <source>Commentaire de relecture %1</source>
        <translation>Comentario de revisión %1</translation>
    </message>
    <message>
        <source>Ticket ouvert %1</source>
        <translation>Issue abierto %1</translation>
    </message>
    <message>
        <source>Ticket fermé %1</source>
        <translation>Issue cerrado %1</translation>
    </message>
    <message>
        <source>Ticket rouvert %1</source>
        <translation>Issue reabierto %1</translation>
    </message>
    <message>
        <source>Ticket mis à jour %1</source>
        <translation>Issue actualizado %1</translation>
    </message>
    <message>
        <source>Commentaire %1</source>
        <translation>Comentario %1</translation>
    </message>
    <message>
        <source>Version publiée</source>
        <translation>Versión publicada</translation>
    </message>
    <message>
        <source>Fork créé</source>
        <translation>Fork creado</translation>
    </message>
    <message>
        <source>Dépôt créé</source>
        <translation>Repositorio creado</translation>
    </message>
    <message>
        <source>Branche créée</source>
        <translation>Rama creada</translation>
    </message>
    <message>
        <source>Étiquette créée</source>
        <translation>Etiqueta creada</translation>
    </message>
    <message>
        <source>Étiquette supprimée</source>
        <translation>Etiqueta eliminada</translation>
    </message>
    <message>
        <source>Branche supprimée</source>
        <translation>Rama eliminada</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Étoile ajoutée</source>
        <translation>Estrella añadida</translation>
    </message>
    <message>
        <source>Rendu public</source>
        <translation>Hecho público</translation>
    </message>
    <message>
        <source>Collaborateur ajouté</source>
        <translation>Colaborador añadido</translation>
    </message>
    <message>
        <source>Wiki modifié</source>
        <translation>Wiki modificada</translation>
    </message>
    <message>
        <source>Discussion</source>
        <translation>Discusión</translation>
    </message>
    <message numerus="yes">
        <source>Pushs réunis : %n</source>
        <translation>
            <numerusform>%n push agrupado</numerusform>
            <numerusform>%n pushes agrupados</numerusform>
        </translation>
    </message>
    <message>
        <source>1 élément</source>
        <translation>1 elemento</translation>
    </message>
    <message numerus="yes">
        <source>%n éléments</source>
        <translation>
            <numerusform>%n elemento</numerusform>
            <numerusform>%n elementos</numerusform>
        </translation>
    </message>
    <message>
        <source>modifié %1</source>
        <translation>modificado %1</translation>
    </message>
    <message>
        <source>poussé %1</source>
        <translation>push %1</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>Archivado</translation>
    </message>
    <message numerus="yes">
        <source>Tickets et pull requests ouverts : %n</source>
        <translation>
            <numerusform>Issues y pull requests abiertos: %n</numerusform>
            <numerusform>Issues y pull requests abiertos: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Étoiles : %n</source>
        <translation>
            <numerusform>Estrellas: %n</numerusform>
            <numerusform>Estrellas: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas ceux d&apos;un autre compte où vous collaborez.</source>
        <translation>Token de acceso detallado: solo se leen los repositorios de su propietario, no los de otra cuenta en la que colaboras.</translation>
    </message>
    <message>
        <source>Sans la portée « repo », seuls les dépôts publics sont lus.</source>
        <translation>Sin el alcance «repo», solo se leen los repositorios públicos.</translation>
    </message>
    <message>
        <source>Jeton à accès précis : un seul propriétaire est lu.</source>
        <translation>Token de acceso detallado: solo se lee un propietario.</translation>
    </message>
    <message>
        <source>Portées manquantes : %1.</source>
        <translation>Alcances que faltan: %1.</translation>
    </message>
    <message>
        <source>Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>Los proyectos de una cuenta personal solo se abren con un token clásico.</translation>
    </message>
    <message numerus="yes">
        <source>Cachés à ce jeton : %n. Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>
            <numerusform>Ocultos a este token: %n. Los proyectos de una cuenta personal solo se abren con un token clásico.</numerusform>
            <numerusform>Ocultos a este token: %n. Los proyectos de una cuenta personal solo se abren con un token clásico.</numerusform>
        </translation>
    </message>
    <message>
        <source>Il manque la portée « %1 » à ce jeton pour lire vos projets.</source>
        <translation>A este token le falta el alcance «%1» para leer tus proyectos.</translation>
    </message>
    <message>
        <source>Un jeton à accès précis ne lit pas les projets d&apos;un compte personnel. Un jeton classique avec « read:project » les lit.</source>
        <translation>Un token de acceso detallado no lee los proyectos de una cuenta personal. Un token clásico con «read:project» sí.</translation>
    </message>
    <message>
        <source>Vos PR</source>
        <translation>Tus PR</translation>
    </message>
    <message>
        <source>Assignés</source>
        <translation>Asignados</translation>
    </message>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>Último push: %1, %2</translation>
    </message>
    <message>
        <source>Verrouillé</source>
        <translation>Bloqueado</translation>
    </message>
    <message>
        <source>Trousseau verrouillé</source>
        <translation>Llavero bloqueado</translation>
    </message>
    <message>
        <source>Le trousseau de clés est verrouillé : déverrouillez-le pour que Zarn+ lise le jeton GitHub.</source>
        <translation>El llavero está bloqueado: desbloquéalo para que Zarn+ lea el token de GitHub.</translation>
    </message>
    <message>
        <source>Sans trousseau</source>
        <translation>Sin llavero</translation>
    </message>
    <message>
        <source>Aucun trousseau</source>
        <translation>Ningún llavero</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés ne tourne sur ce bureau : Zarn+ ne peut ni lire ni ranger le jeton GitHub.</source>
        <translation>No hay ningún llavero en funcionamiento en este escritorio: Zarn+ no puede leer ni guardar el token de GitHub.</translation>
    </message>
    <message>
        <source>Le trousseau de clés n&apos;a pas rangé le jeton : %1</source>
        <translation>El llavero no guardó el token: %1</translation>
    </message>
</context>
<context>
    <name>GitHubCard</name>
    <message>
        <source>Jeton limité : une partie de GitHub n&apos;est pas lue</source>
        <translation>Token limitado: parte de GitHub no se lee</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Ajouter un jeton</source>
        <translation>Añadir un token</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>PR, pushs et projets, d&apos;un coup d&apos;œil.</source>
        <translation>PR, pushes y proyectos, de un vistazo.</translation>
    </message>
</context>
<context>
    <name>GitHubDashboard</name>
    <message>
        <source>Oublier le jeton</source>
        <translation>Olvidar el token</translation>
    </message>
</context>
<context>
    <name>GitHubLastPush</name>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>Último push: %1, %2</translation>
    </message>
</context>
<context>
    <name>GitHubSectionFrame</name>
    <message>
        <source>Lecture de GitHub…</source>
        <translation>Leyendo GitHub…</translation>
    </message>
    <message>
        <source>Les chiffres arrivent dans un instant.</source>
        <translation>Las cifras llegan en un instante.</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>Algunas organizaciones ocultan parte de los resultados mientras este token no esté autorizado para su SSO.</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>Autorizar el token</translation>
    </message>
</context>
<context>
    <name>GitHubShortfallBanner</name>
    <message>
        <source>Remplacer</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Garder ce jeton</source>
        <translation>Conservar este token</translation>
    </message>
</context>
<context>
    <name>GitHubTokenSetup</name>
    <message>
        <source>Créez un jeton</source>
        <translation>Crea un token</translation>
    </message>
    <message>
        <source>Classique, pour tout voir : portées repo, read:org, read:project et notifications. Zarn+ ne fait que lire.</source>
        <translation>Clásico, para verlo todo: alcances repo, read:org, read:project y notifications. Zarn+ solo lee.</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>Token clásico</translation>
    </message>
    <message>
        <source>Le jeton actuel reste en service jusqu&apos;à ce que GitHub ait vérifié le nouveau.</source>
        <translation>El token actual sigue en uso hasta que GitHub compruebe el nuevo.</translation>
    </message>
    <message>
        <source>À accès précis : un seul propriétaire, en lecture (Contents, Issues, Pull requests, Commit statuses, Events ; Metadata d&apos;office). Sans notifications ni projets personnels.</source>
        <translation>De acceso detallado: un solo propietario, en lectura (Contents, Issues, Pull requests, Commit statuses, Events; Metadata de oficio). Sin notificaciones ni proyectos personales.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Collez-le ici</source>
        <translation>Pégalo aquí</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>GnoteNotes</name>
    <message>
        <source>Gnote n&apos;est pas installé : Zarn+ lit et écrit vos notes à travers lui.</source>
        <translation>Gnote no está instalado: Zarn+ lee y escribe tus notas a través de él.</translation>
    </message>
    <message>
        <source>Gnote n&apos;a pas pu démarrer.</source>
        <translation>Gnote no pudo iniciarse.</translation>
    </message>
</context>
<context>
    <name>GoogleCalendar</name>
    <message>
        <source>Demain</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>en %1 min</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>en %1 h</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>Comptes Google</source>
        <translation>Cuentas de Google</translation>
    </message>
    <message>
        <source>Autres comptes</source>
        <translation>Otras cuentas</translation>
    </message>
    <message>
        <source>Un compte Google Workspace porte parfois un autre nom : activez-le ici.</source>
        <translation>Una cuenta de Google Workspace a veces lleva otro nombre: actívala aquí.</translation>
    </message>
    <message>
        <source>Comptes Internet…</source>
        <translation>Cuentas en línea…</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>Nada esta semana</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Autorisez l&apos;agenda depuis la carte Agenda</source>
        <translation>Permite el calendario desde la tarjeta Calendario</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Aucun compte Google sur cet ordinateur</source>
        <translation>Ninguna cuenta de Google en este ordenador</translation>
    </message>
    <message>
        <source>Ajouter un compte</source>
        <translation>Añadir una cuenta</translation>
    </message>
    <message>
        <source>Aucun compte</source>
        <translation>Ninguna cuenta</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda</source>
        <translation>Zarn+ solo puede añadir a tu calendario</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à l&apos;agenda</source>
        <translation>Zarn+ no tiene acceso al calendario</translation>
    </message>
    <message>
        <source>Google Agenda lit les agendas de cet ordinateur avec l&apos;autorisation de la carte Agenda. Accordée une fois, elle vaut pour les deux.</source>
        <translation>Google Calendar lee los calendarios de este ordenador con el permiso de la tarjeta Calendario. Concedido una vez, vale para ambas.</translation>
    </message>
    <message>
        <source>Ouvrir la page Agenda</source>
        <translation>Abrir la página Calendario</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Abrir Configuración</translation>
    </message>
    <message>
        <source>Aucun agenda Google sur cet ordinateur</source>
        <translation>Ningún calendario de Google en este ordenador</translation>
    </message>
    <message>
        <source>Ajoutez votre compte Google dans Paramètres › Comptes en ligne, avec Agendas coché. Il apparaîtra ici tout seul.</source>
        <translation>Añade tu cuenta de Google en Configuración › Cuentas en línea, con Calendarios marcado. Aparecerá aquí sola.</translation>
    </message>
    <message>
        <source>Une partie de la semaine n&apos;a pas pu être lue : %1.</source>
        <translation>No se ha podido leer parte de la semana: %1.</translation>
    </message>
    <message>
        <source>Semaine lue en partie</source>
        <translation>Semana leída en parte</translation>
    </message>
    <message>
        <source>Lue en partie</source>
        <translation>Leída en parte</translation>
    </message>
    <message>
        <source>Cet agenda ne peut pas être ouvert.</source>
        <translation>Este calendario no se puede abrir.</translation>
    </message>
    <message>
        <source>Cet agenda ne répond pas.</source>
        <translation>Este calendario no responde.</translation>
    </message>
    <message>
        <source>Cet agenda n&apos;existe plus.</source>
        <translation>Este calendario ya no existe.</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas : la semaine montrée est la dernière lue.</source>
        <translation>Los calendarios no responden: la semana que se muestra es la última leída.</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas</source>
        <translation>Los calendarios no responden</translation>
    </message>
    <message>
        <source>Zarn+ les lira de nouveau d&apos;ici peu.</source>
        <translation>Zarn+ volverá a leerlos en breve.</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>Sin respuesta</translation>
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
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarPage</name>
    <message>
        <source>Lecture de l&apos;agenda…</source>
        <translation>Leyendo el calendario…</translation>
    </message>
    <message>
        <source>Un instant.</source>
        <translation>Un momento.</translation>
    </message>
    <message>
        <source>Ouvrir Comptes Internet</source>
        <translation>Abrir Cuentas en línea</translation>
    </message>
    <message>
        <source>Choisir un compte</source>
        <translation>Elegir una cuenta</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>Nada esta semana</translation>
    </message>
    <message>
        <source>Les agendas Google choisis n&apos;ont plus rien d&apos;ici sept jours.</source>
        <translation>Los calendarios de Google elegidos no tienen nada en los próximos siete días.</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarTabsAccessory</name>
    <message>
        <source>À venir</source>
        <translation>Próximos</translation>
    </message>
    <message>
        <source>Agendas</source>
        <translation>Calendarios</translation>
    </message>
</context>
<context>
    <name>GoogleEventRow</name>
    <message>
        <source>Rejoindre</source>
        <translation>Unirse</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>Abrir en Calendario</translation>
    </message>
</context>
<context>
    <name>HapticFeedback</name>
    <message>
        <source>Cet ordinateur ne donne pas de retour haptique.</source>
        <translation>Este ordenador no da respuesta háptica.</translation>
    </message>
</context>
<context>
    <name>HomeMenu</name>
    <message>
        <source>Terminer</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil…</source>
        <translation>Reorganizar el inicio…</translation>
    </message>
    <message>
        <source>Tout remettre en place</source>
        <translation>Restablecer todo</translation>
    </message>
</context>
<context>
    <name>HowItWorksPage</name>
    <message>
        <source>Un geste, rien d&apos;autre</source>
        <translation>Un gesto, nada más</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ sort du petit trait noir. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Empuja el cursor contra el borde de la pantalla.
Zarn+ sale de la pequeña línea negra. Aléjate y se retira.
Abajo o arriba, como prefieras: el borde se cambia en el menú de Zarn+.</translation>
    </message>
    <message>
        <source>Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.</source>
        <translation>Zarn+ vive en el área de notificación. Ningún icono en la barra de tareas.</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ en sort. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>Empuja el puntero contra el borde de la pantalla.
Zarn+ sale de ahí. Aléjate y vuelve a irse.
Abajo o arriba, como prefieras: el borde se cambia en el menú de Zarn+.</translation>
    </message>
</context>
<context>
    <name>LampColumn</name>
    <message>
        <source>Éteindre le phare</source>
        <translation>Apagar el faro</translation>
    </message>
    <message>
        <source>Allumer le phare</source>
        <translation>Encender el faro</translation>
    </message>
    <message>
        <source>Saisie sécurisée</source>
        <translation>Entrada segura</translation>
    </message>
    <message>
        <source>Verr. Maj.</source>
        <translation>Bloq Mayús</translation>
    </message>
    <message>
        <source>Un champ de mot de passe est ouvert quelque part : le système réserve le clavier tant qu&apos;il l&apos;est.</source>
        <translation>Hay un campo de contraseña abierto en algún sitio: el sistema reserva el teclado mientras lo esté.</translation>
    </message>
    <message>
        <source>Le témoin de la touche de verrouillage des majuscules.</source>
        <translation>El piloto de la tecla Bloq Mayús.</translation>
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
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>LanguagePage</name>
    <message>
        <source>Votre langue</source>
        <translation>Tu idioma</translation>
    </message>
    <message>
        <source>Vous pourrez la changer à tout moment, depuis la page Compte.</source>
        <translation>Podrás cambiarlo en cualquier momento desde la página Cuenta.</translation>
    </message>
</context>
<context>
    <name>Mail</name>
    <message>
        <source>Lecture du courrier…</source>
        <translation>Leyendo el correo…</translation>
    </message>
    <message>
        <source>Autoriser Zarn+ à lire Mail</source>
        <translation>Permitir que Zarn+ lea Mail</translation>
    </message>
    <message>
        <source>Rien de nouveau</source>
        <translation>Nada nuevo</translation>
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
        <translation>Sin asunto</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut pas lire Mail.</source>
        <translation>Este ordenador no puede leer Mail.</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Leyendo…</translation>
    </message>
    <message>
        <source>Non installé</source>
        <translation>No instalado</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <source>Non autorisé</source>
        <translation>No autorizado</translation>
    </message>
    <message>
        <source>Illisible ici</source>
        <translation>Ilegible aquí</translation>
    </message>
    <message>
        <source>Aucune application de courriel n&apos;ouvre les liens mailto : choisissez-en une dans les applications par défaut du bureau.</source>
        <translation>Ninguna aplicación de correo abre los enlaces mailto: elija una en las aplicaciones predeterminadas del escritorio.</translation>
    </message>
    <message>
        <source>Ni Thunderbird ni Evolution n&apos;est installé.</source>
        <translation>No está instalado ni Thunderbird ni Evolution.</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 no está instalado.</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 está cerrado.</translation>
    </message>
    <message>
        <source>Evolution ne laisse aucune autre application marquer son courrier comme lu : marquez-le dans Evolution.</source>
        <translation>Evolution no permite que otra aplicación marque su correo como leído: márquelo en Evolution.</translation>
    </message>
    <message>
        <source>Thunderbird ne laisse marquer son courrier comme lu que par l&apos;extension Zarn+. Ajoutez-la dans Thunderbird : Modules complémentaires et thèmes › Installer un module depuis un fichier › %1.</source>
        <translation>Thunderbird solo deja que la extensión de Zarn+ marque su correo como leído. Añádela en Thunderbird: Complementos y temas › Instalar complemento desde archivo › %1.</translation>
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
        <translation>Nada nuevo.</translation>
    </message>
    <message>
        <source>Tout lire</source>
        <translation>Leer todo</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>Escribir</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 está cerrado.</translation>
    </message>
    <message>
        <source>Zarn+ lit la boîte de réception à travers %1 : il doit tourner pour répondre.</source>
        <translation>Zarn+ lee la bandeja de entrada a través de %1: debe estar abierto para responder.</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Abrir %1</translation>
    </message>
</context>
<context>
    <name>MailRow</name>
    <message>
        <source>Ouvrir dans %1</source>
        <translation>Abrir en %1</translation>
    </message>
</context>
<context>
    <name>MasterRow</name>
    <message>
        <source>La LED clignote quand je tape</source>
        <translation>El LED parpadea al escribir</translation>
    </message>
</context>
<context>
    <name>MessageSourceSwitch</name>
    <message>
        <source>Messagerie</source>
        <translation>Mensajería</translation>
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
        <translation>🎬 Vídeo</translation>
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
        <translation>📎 Adjunto</translation>
    </message>
    <message>
        <source>Pièce jointe</source>
        <translation>Adjunto</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>El sistema impide que Zarn+ controle Mensajes.</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>El envío falló.</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>Vous : %1</source>
        <translation>Tú: %1</translation>
    </message>
    <message>
        <source>Écrire, puis ouvrir WhatsApp…</source>
        <translation>Escribe y luego abre WhatsApp…</translation>
    </message>
    <message>
        <source>Répondre…</source>
        <translation>Responder…</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;accepte pas d&apos;envoi extérieur : la conversation s&apos;ouvre, le message écrit.</source>
        <translation>WhatsApp no acepta envíos externos: la conversación se abre con el mensaje escrito.</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Ouvrir dans WhatsApp</source>
        <translation>Abrir en WhatsApp</translation>
    </message>
    <message>
        <source>Lecture des conversations…</source>
        <translation>Leyendo las conversaciones…</translation>
    </message>
    <message>
        <source>%1 n&apos;a jamais servi sur cet ordinateur.</source>
        <translation>%1 nunca se ha usado en este ordenador.</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos conversations.</source>
        <translation>Zarn+ no tiene acceso a tus conversaciones.</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas de réglage d&apos;accès aux conversations : rendez la base lisible par votre compte.</source>
        <translation>El sistema no tiene ajuste de acceso a las conversaciones: haz que tu cuenta pueda leer la base de datos.</translation>
    </message>
    <message>
        <source>📍 Position</source>
        <translation>📍 Ubicación</translation>
    </message>
    <message>
        <source>🙂 Autocollant</source>
        <translation>🙂 Sticker</translation>
    </message>
    <message>
        <source>↩︎ Message supprimé</source>
        <translation>↩︎ Mensaje eliminado</translation>
    </message>
    <message>
        <source>Ce correspondant n&apos;a pas de numéro utilisable.</source>
        <translation>Este contacto no tiene un número utilizable.</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;a pas répondu.</source>
        <translation>WhatsApp no respondió.</translation>
    </message>
    <message>
        <source>La base de %1 est endommagée : Zarn+ ne peut pas la lire.</source>
        <translation>La base de datos de %1 está dañada: Zarn+ no puede leerla.</translation>
    </message>
    <message>
        <source>Messages ne peut pas envoyer de message depuis cet ordinateur.</source>
        <translation>Mensajes no puede enviar mensajes desde este ordenador.</translation>
    </message>
    <message>
        <source>KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.</source>
        <translation>KDE Connect no está en marcha: ábrelo para leer los SMS de tu teléfono.</translation>
    </message>
    <message>
        <source>Aucun téléphone n&apos;est associé à KDE Connect.</source>
        <translation>Ningún teléfono está vinculado a KDE Connect.</translation>
    </message>
    <message>
        <source>Votre téléphone n&apos;est pas joignable : il est éteint ou hors du réseau.</source>
        <translation>No se puede contactar con tu teléfono: está apagado o fuera de la red.</translation>
    </message>
    <message>
        <source>KDE Connect n&apos;a pas répondu.</source>
        <translation>KDE Connect no respondió.</translation>
    </message>
</context>
<context>
    <name>MessagesStrip</name>
    <message>
        <source>Aucune conversation.</source>
        <translation>Ninguna conversación.</translation>
    </message>
</context>
<context>
    <name>MessagesTroubleView</name>
    <message>
        <source>Vos conversations sont dans un fichier que votre compte ne peut pas lire.</source>
        <translation>Tus conversaciones están en un archivo que tu cuenta no puede leer.</translation>
    </message>
</context>
<context>
    <name>MessagesView</name>
    <message>
        <source>Tout lire</source>
        <translation>Leer todo</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Compte</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>Connexion et synchronisation</source>
        <translation>Inicio de sesión y sincronización</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Google Agenda</source>
        <translation>Google Calendar</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Portapapeles</translation>
    </message>
    <message>
        <source>Tout ce que vous avez copié</source>
        <translation>Todo lo que has copiado</translation>
    </message>
    <message>
        <source>Horloges</source>
        <translation>Relojes</translation>
    </message>
    <message>
        <source>L&apos;heure dans d&apos;autres villes</source>
        <translation>La hora en otras ciudades</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Appeler, écrire, FaceTime</source>
        <translation>Llamar, escribir, FaceTime</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>Cuenta atrás</translation>
    </message>
    <message>
        <source>Les jours jusqu&apos;à une date</source>
        <translation>Los días hasta una fecha</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>Diccionario</translation>
    </message>
    <message>
        <source>Définir un mot, convertir, calculer</source>
        <translation>Definir una palabra, convertir, calcular</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>Sessions de concentration et pauses</source>
        <translation>Sesiones de concentración y pausas</translation>
    </message>
    <message>
        <source>Pull requests, activité, projets</source>
        <translation>Pull requests, actividad, proyectos</translation>
    </message>
    <message>
        <source>Zavuz</source>
        <translation>Zavuz</translation>
    </message>
    <message>
        <source>La LED du clavier</source>
        <translation>El LED del teclado</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Boîte de réception</source>
        <translation>Bandeja de entrada</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Conversaciones</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Le mois et ses jours pris</source>
        <translation>El mes y sus días ocupados</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>Nimbo+</source>
        <translation>Nimbo+</translation>
    </message>
    <message>
        <source>Scènes et palettes du bureau</source>
        <translation>Escenas y paletas del escritorio</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Vos notes Apple</source>
        <translation>Tus notas de Apple</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Fichiers ouverts récemment</source>
        <translation>Archivos abiertos recientemente</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>À faire aujourd&apos;hui</source>
        <translation>Por hacer hoy</translation>
    </message>
    <message>
        <source>Safari</source>
        <translation>Safari</translation>
    </message>
    <message>
        <source>Onglets ouverts</source>
        <translation>Pestañas abiertas</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>Estante</translation>
    </message>
    <message>
        <source>Fichiers de passage</source>
        <translation>Archivos de paso</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>Lancer un raccourci</source>
        <translation>Ejecutar un atajo</translation>
    </message>
    <message>
        <source>Moniteur</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>Processeur et mémoire</source>
        <translation>Procesador y memoria</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Réglages rapides</source>
        <translation>Ajustes rápidos</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Vos listes de tâches</source>
        <translation>Tus listas de tareas</translation>
    </message>
    <message>
        <source>Pipette, capture, focus et bloc-notes</source>
        <translation>Cuentagotas, captura, focus y bloc de notas</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Votre ville</source>
        <translation>Tu ciudad</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message>
        <source>Swap : aucun</source>
        <translation>Swap: ninguno</translation>
    </message>
    <message>
        <source>Swap : %@</source>
        <translation>Swap: %@</translation>
    </message>
    <message>
        <source>%@ au plus chaud</source>
        <translation>%@ en lo más caliente</translation>
    </message>
    <message>
        <source>Pression normale</source>
        <translation>Presión normal</translation>
    </message>
    <message>
        <source>Pression élevée</source>
        <translation>Presión elevada</translation>
    </message>
    <message>
        <source>Pression critique</source>
        <translation>Presión crítica</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Un peu élevée</source>
        <translation>Algo elevada</translation>
    </message>
    <message>
        <source>Élevée</source>
        <translation>Elevada</translation>
    </message>
    <message>
        <source>Critique</source>
        <translation>Crítica</translation>
    </message>
    <message>
        <source>En charge</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Chargée</source>
        <translation>Cargada</translation>
    </message>
    <message>
        <source>Sur secteur</source>
        <translation>Con corriente</translation>
    </message>
    <message>
        <source>Sur batterie</source>
        <translation>Con batería</translation>
    </message>
    <message>
        <source>Un seul capteur</source>
        <translation>Un solo sensor</translation>
    </message>
    <message>
        <source>%lld capteurs</source>
        <translation>%lld sensores</translation>
    </message>
    <message>
        <source>%@ sur %@</source>
        <translation>%@ de %@</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>%@ libres</source>
        <translation>%@ libres</translation>
    </message>
    <message>
        <source>Allumé depuis %@</source>
        <translation>Encendido desde hace %@</translation>
    </message>
    <message>
        <source>%@ tr/min</source>
        <translation>%@ rpm</translation>
    </message>
    <message>
        <source>Ce système n&apos;offre pas d&apos;accès au contrôleur de gestion système.</source>
        <translation>Este sistema no ofrece acceso al controlador de gestión del sistema.</translation>
    </message>
</context>
<context>
    <name>MonitorActivityButton</name>
    <message>
        <source>Moniteur système</source>
        <translation>Monitor del sistema</translation>
    </message>
</context>
<context>
    <name>MonitorCard</name>
    <message>
        <source>Mémoire</source>
        <translation>Memoria</translation>
    </message>
</context>
<context>
    <name>MonitorCoreBars</name>
    <message>
        <source>Cœurs</source>
        <translation>Núcleos</translation>
    </message>
</context>
<context>
    <name>MonitorCoresBlock</name>
    <message>
        <source>Cœurs</source>
        <translation>Núcleos</translation>
    </message>
    <message>
        <source>%lld de performance</source>
        <translation>%lld de rendimiento</translation>
    </message>
    <message>
        <source>%lld d&apos;efficacité</source>
        <translation>%lld de eficiencia</translation>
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
        <translation>Memoria</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>Câblée</source>
        <translation>Fija</translation>
    </message>
    <message>
        <source>Compressée</source>
        <translation>Comprimida</translation>
    </message>
    <message>
        <source>En cache</source>
        <translation>En caché</translation>
    </message>
</context>
<context>
    <name>MonitorPercent</name>
    <message>
        <source>Processeur</source>
        <translation>Procesador</translation>
    </message>
</context>
<context>
    <name>MonitorProcessorBlock</name>
    <message>
        <source>Processeur</source>
        <translation>Procesador</translation>
    </message>
    <message>
        <source>Dernière minute</source>
        <translation>Último minuto</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureBadge</name>
    <message>
        <source>Température du processeur</source>
        <translation>Temperatura del procesador</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureRow</name>
    <message>
        <source>en moyenne</source>
        <translation>de media</translation>
    </message>
    <message>
        <source>État thermique du système</source>
        <translation>Estado térmico del sistema</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>Semaine %1</source>
        <translation>Semana %1</translation>
    </message>
    <message>
        <source>Lu dans l&apos;agenda de cet ordinateur, seulement quand le mois est à l&apos;écran. Rien n&apos;en sort.</source>
        <translation>Leído del calendario de este ordenador, solo cuando el mes está en pantalla. Nada sale de aquí.</translation>
    </message>
    <message>
        <source>Le système ne laisse Zarn+ qu&apos;ajouter à l&apos;agenda : les points restent éteints.</source>
        <translation>El sistema solo deja que Zarn+ añada al calendario: los puntos siguen apagados.</translation>
    </message>
    <message>
        <source>Sans accès à l&apos;agenda, les points restent éteints. L&apos;accès se donne depuis la carte Agenda.</source>
        <translation>Sin acceso al calendario, los puntos siguen apagados. El acceso se concede desde la tarjeta Calendario.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points sont ceux du dernier relevé.</source>
        <translation>El servicio de calendarios no responde: los puntos son los de la última lectura.</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points viendront quand il répondra.</source>
        <translation>El servicio de calendarios no responde: los puntos llegarán cuando responda.</translation>
    </message>
</context>
<context>
    <name>MonthSettingsPage</name>
    <message>
        <source>Points des jours pris</source>
        <translation>Puntos en días ocupados</translation>
    </message>
    <message>
        <source>Début de semaine</source>
        <translation>Inicio de semana</translation>
    </message>
    <message>
        <source>Ouvrir l&apos;Agenda</source>
        <translation>Abrir Calendario</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Connexion à %1…</source>
        <translation>Conectando con %1…</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 no está instalado.</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter %1.</source>
        <translation>El sistema impide que Zarn+ controle %1.</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 está cerrado.</translation>
    </message>
    <message>
        <source>Rien en lecture.</source>
        <translation>Nada en reproducción.</translation>
    </message>
    <message>
        <source>Utiliser %1</source>
        <translation>Usar %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Le bus de session refuse les messages de Zarn+ à %1 : une règle de la configuration de D-Bus, ou %1 lui-même, les interdit.</source>
        <translation>El bus de sesión rechaza los mensajes de Zarn+ a %1: los prohíbe una regla de la configuración de D-Bus o el propio %1.</translation>
    </message>
</context>
<context>
    <name>MusicCard</name>
    <message>
        <source>Rien en lecture.</source>
        <translation>Nada en reproducción.</translation>
    </message>
</context>
<context>
    <name>MusicSourcePicker</name>
    <message>
        <source>Lecteur</source>
        <translation>Reproductor</translation>
    </message>
</context>
<context>
    <name>MusicSourceSwitch</name>
    <message>
        <source>Lecteur</source>
        <translation>Reproductor</translation>
    </message>
</context>
<context>
    <name>NewReminderField</name>
    <message>
        <source>Nouveau rappel…</source>
        <translation>Nuevo recordatorio…</translation>
    </message>
</context>
<context>
    <name>NimboPlus</name>
    <message>
        <source>Atmosphère</source>
        <translation>Atmósfera</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometría</translation>
    </message>
    <message>
        <source>Fluide</source>
        <translation>Fluido</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Palette personnalisée</source>
        <translation>Paleta personalizada</translation>
    </message>
    <message>
        <source>Allumer pour animer le bureau avec %1.</source>
        <translation>Enciéndelo para animar el escritorio con %1.</translation>
    </message>
</context>
<context>
    <name>NimboPlusDetail</name>
    <message>
        <source>Nimbo+ n&apos;est pas installé</source>
        <translation>Nimbo+ no está instalado</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Encender</translation>
    </message>
    <message>
        <source>Nimbo+ est éteint</source>
        <translation>Nimbo+ está apagado</translation>
    </message>
    <message>
        <source>Intensité</source>
        <translation>Intensidad</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Velocidad</translation>
    </message>
</context>
<context>
    <name>NotchTimerView</name>
    <message>
        <source>Session Focus, %1 restantes</source>
        <translation>Sesión de Focus, quedan %1</translation>
    </message>
</context>
<context>
    <name>NotchWingTarget</name>
    <message>
        <source>Session Focus en cours</source>
        <translation>Sesión de Focus en curso</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>Ouvre le lecteur dans Zarn+</source>
        <translation>Abre el reproductor en Zarn+</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>Nouvelle note</source>
        <translation>Nueva nota</translation>
    </message>
</context>
<context>
    <name>NotesDetail</name>
    <message>
        <source>Une idée, un numéro, une ligne à ne pas perdre…</source>
        <translation>Una idea, un número, una línea que no perder…</translation>
    </message>
    <message>
        <source>Enregistré au fil de la frappe</source>
        <translation>Guardado mientras escribes</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, en lecture seule</source>
        <translation>Nota demasiado larga: solo su comienzo, de solo lectura</translation>
    </message>
    <message>
        <source>Collage coupé à %L1 caractères</source>
        <translation>Pegado recortado a %L1 caracteres</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, non synchronisée</source>
        <translation>Nota demasiado larga: solo su comienzo, sin sincronizar</translation>
    </message>
    <message>
        <source>Note trop longue pour être synchronisée</source>
        <translation>Nota demasiado larga para sincronizarse</translation>
    </message>
    <message>
        <source>Note pleine : %L1 caractères au plus</source>
        <translation>Nota llena: %L1 caracteres como máximo</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Retour</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>PanelEdge</name>
    <message>
        <source>En bas</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>À gauche</source>
        <translation>A la izquierda</translation>
    </message>
    <message>
        <source>À droite</source>
        <translation>A la derecha</translation>
    </message>
</context>
<context>
    <name>PanelSignInView</name>
    <message>
        <source>Connectez-vous</source>
        <translation>Inicia sesión</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable.</source>
        <translation>No se puede contactar con el servicio de cuentas.</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>Una cuenta conserva tus ajustes de un ordenador a otro.</translation>
    </message>
    <message>
        <source>Utiliser Zarn+ sans compte</source>
        <translation>Usar Zarn+ sin cuenta</translation>
    </message>
    <message>
        <source>Connexion…</source>
        <translation>Iniciando sesión…</translation>
    </message>
    <message>
        <source>Continuer avec Google</source>
        <translation>Continuar con Google</translation>
    </message>
    <message>
        <source>ou</source>
        <translation>o</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>tu@ejemplo.es</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>Al menos 6 caracteres</translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>Rien n&apos;a été collé : l&apos;application qui a copié ne répond pas</source>
        <translation>No se pegó nada: la aplicación que copió no responde</translation>
    </message>
    <message>
        <source>Rien n&apos;a été collé : le texte copié est trop long</source>
        <translation>No se pegó nada: el texto copiado es demasiado largo</translation>
    </message>
</context>
<context>
    <name>PermissionProbe</name>
    <message>
        <source>Aucun carnet de contacts n&apos;est accessible ici.</source>
        <translation>Aquí no hay ninguna libreta de contactos accesible.</translation>
    </message>
    <message>
        <source>Les comptes en ligne ne se règlent pas sur ce bureau.</source>
        <translation>Las cuentas en línea no se gestionan en este escritorio.</translation>
    </message>
    <message>
        <source>Ce système ne permet pas de piloter vos applications.</source>
        <translation>Este sistema no permite controlar tus aplicaciones.</translation>
    </message>
    <message>
        <source>Messages n&apos;est pas installé sur ce système.</source>
        <translation>Mensajes no está instalado en este sistema.</translation>
    </message>
    <message>
        <source>Aucun agenda n&apos;est accessible ici.</source>
        <translation>Aquí no hay ningún calendario accesible.</translation>
    </message>
    <message>
        <source>Aucune liste de rappels n&apos;est accessible ici.</source>
        <translation>Aquí no hay ninguna lista de recordatorios accesible.</translation>
    </message>
    <message>
        <source>Le serveur X ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>El servidor X no muestra las pulsaciones a Zarn+: el faro no puede seguirlas.</translation>
    </message>
    <message>
        <source>Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>Esta sesión no muestra las pulsaciones a Zarn+: el faro no puede seguirlas.</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Accordé.</source>
        <translation>Concedido.</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>Permissions</name>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Musique</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
</context>
<context>
    <name>PermissionsPage</name>
    <message>
        <source>Quelques autorisations</source>
        <translation>Algunos permisos</translation>
    </message>
    <message>
        <source>Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n&apos;envoie rien nulle part. Tout ce qu&apos;il lit reste sur cet ordinateur.</source>
        <translation>Concédelo todo ahora, de una vez: Zarn+ no volverá a pedírtelo en pleno uso. Nada envía nada a ningún sitio. Todo lo que lee se queda en este ordenador.</translation>
    </message>
    <message>
        <source>Demande en cours…</source>
        <translation>Solicitando…</translation>
    </message>
    <message>
        <source>Tout autoriser</source>
        <translation>Permitir todo</translation>
    </message>
</context>
<context>
    <name>PinButton</name>
    <message>
        <source>Détacher la barre</source>
        <translation>Soltar la barra</translation>
    </message>
    <message>
        <source>Garder la barre ouverte</source>
        <translation>Mantener la barra abierta</translation>
    </message>
</context>
<context>
    <name>PlayButton</name>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Reproducir</translation>
    </message>
</context>
<context>
    <name>PlaybackButton</name>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Reproducir</translation>
    </message>
</context>
<context>
    <name>QuickActions</name>
    <message>
        <source>Envoyé à %@</source>
        <translation>Enviado a %@</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>El sistema impide que Zarn+ controle Mensajes.</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>El envío falló.</translation>
    </message>
    <message>
        <source>Copié</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>« %@ » copié</source>
        <translation>«%@» copiado</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>Tout est prêt</source>
        <translation>Todo listo</translation>
    </message>
    <message>
        <source>Alt + Espace</source>
        <translation>Alt + Espacio</translation>
    </message>
    <message>
        <source>. Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.</source>
        <translation>. Zarn+ vive en el área de notificación, sin icono en la barra de tareas.</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou frappez %1</source>
        <translation>Empuja el cursor contra el borde o pulsa %1</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord (%1 est pris par une autre application)</source>
        <translation>Empuje el puntero contra el borde (%1 lo usa otra aplicación)</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou lancez « %1 » par un raccourci clavier du bureau</source>
        <translation>Empuja el puntero contra el borde, o ejecuta «%1» con un atajo de teclado del escritorio</translation>
    </message>
</context>
<context>
    <name>RecentRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
</context>
<context>
    <name>Recents</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Plus tôt</source>
        <translation>Antes</translation>
    </message>
</context>
<context>
    <name>RecentsDetail</name>
    <message>
        <source>Filtrer les récents</source>
        <translation>Filtrar recientes</translation>
    </message>
    <message>
        <source>Lecture de l&apos;index…</source>
        <translation>Leyendo el índice…</translation>
    </message>
    <message>
        <source>Aucun fichier récent</source>
        <translation>Ningún archivo reciente</translation>
    </message>
    <message>
        <source>Rien ne correspond</source>
        <translation>Nada coincide</translation>
    </message>
</context>
<context>
    <name>RecipientPicker</name>
    <message>
        <source>Envoyer à…</source>
        <translation>Enviar a…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Aucune conversation à proposer.</source>
        <translation>Ninguna conversación que sugerir.</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Marquer comme fait</source>
        <translation>Marcar como hecho</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>En retard</source>
        <translation>Atrasado</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Sans date</source>
        <translation>Sin fecha</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à vos rappels.</source>
        <translation>Zarn+ solo puede añadir a tus recordatorios.</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour les voir ici.</source>
        <translation>El sistema le dio «Solo añadir». Cámbialo a «Acceso completo» para verlos aquí.</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos rappels.</source>
        <translation>Zarn+ no tiene acceso a tus recordatorios.</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Se leen para mostrarse aquí y en ningún otro sitio.</translation>
    </message>
    <message>
        <source>En retard · %1</source>
        <translation>Atrasado · %1</translation>
    </message>
    <message>
        <source>Rappel non enregistré : aucune liste n&apos;accueille les nouveaux rappels.</source>
        <translation>Recordatorio no guardado: ninguna lista recibe los recordatorios nuevos.</translation>
    </message>
    <message>
        <source>Rappel non enregistré : la liste des nouveaux rappels ne répond pas.</source>
        <translation>Recordatorio no guardado: la lista de recordatorios nuevos no responde.</translation>
    </message>
    <message>
        <source>Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés.</source>
        <translation>Algunas listas de recordatorios no responden: se siguen mostrando sus últimos recordatorios leídos.</translation>
    </message>
    <message>
        <source>Pas marqué comme fait, sa liste ne répond pas : %1</source>
        <translation>No marcado como hecho, su lista no responde: %1</translation>
    </message>
    <message>
        <source>La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l&apos;enregistrer.</source>
        <translation>La lista de recordatorios nuevos no responde: este recordatorio aparecerá si al final lo guarda.</translation>
    </message>
</context>
<context>
    <name>RemindersDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>Abrir Configuración</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Rien à faire. Profitez-en.</source>
        <translation>Nada que hacer. Disfrútalo.</translation>
    </message>
    <message>
        <source>Les listes de rappels ne répondent pas.</source>
        <translation>Las listas de recordatorios no responden.</translation>
    </message>
    <message>
        <source>Elles seront lues de nouveau dès qu&apos;elles répondront.</source>
        <translation>Se volverán a leer en cuanto respondan.</translation>
    </message>
</context>
<context>
    <name>Safari</name>
    <message>
        <source>Ajouté à la liste de lecture</source>
        <translation>Añadido a la lista de lectura</translation>
    </message>
    <message>
        <source>Lecture seule : la session que %1 a enregistrée %2.</source>
        <translation>Solo lectura: la sesión que %1 guardó %2.</translation>
    </message>
</context>
<context>
    <name>SafariDetail</name>
    <message>
        <source>Ouvrez-le pour retrouver vos onglets ici.</source>
        <translation>Ábrelo para ver tus pestañas aquí.</translation>
    </message>
    <message>
        <source>Aucun onglet</source>
        <translation>Ninguna pestaña</translation>
    </message>
    <message>
        <source>Filtrer les onglets</source>
        <translation>Filtrar pestañas</translation>
    </message>
    <message>
        <source>Aucun onglet ne correspond.</source>
        <translation>Ninguna pestaña coincide.</translation>
    </message>
    <message>
        <source>%1 est fermé</source>
        <translation>%1 está cerrado</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Navigateur introuvable</source>
        <translation>No se encontró ningún navegador</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a trouvé ni Firefox ni un navigateur de la famille Chromium sur cet ordinateur.</source>
        <translation>Zarn+ no encontró Firefox ni ningún navegador de la familia Chromium en este ordenador.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ est nécessaire</source>
        <translation>Se necesita la extensión de Zarn+</translation>
    </message>
    <message>
        <source>Onglets illisibles</source>
        <translation>No se pueden leer las pestañas</translation>
    </message>
    <message>
        <source>%1 est ouvert, mais sans page.</source>
        <translation>%1 está abierto, pero sin ninguna página.</translation>
    </message>
</context>
<context>
    <name>SafariTabRow</name>
    <message>
        <source>Fermer l&apos;onglet</source>
        <translation>Cerrar la pestaña</translation>
    </message>
</context>
<context>
    <name>ScreenCapture</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l&apos;écran dans cette session Wayland.</source>
        <translation>Ningún portal de escritorio responde: Zarn+ no puede capturar la pantalla en esta sesión de Wayland.</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas capturer l&apos;écran : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>El portal de este escritorio no sabe capturar la pantalla: Zarn+ no puede hacerlo en esta sesión de Wayland.</translation>
    </message>
</context>
<context>
    <name>ScriptEngine</name>
    <message>
        <source>Le script n&apos;a rendu ni résultat ni erreur.</source>
        <translation>El script no devolvió ni resultado ni error.</translation>
    </message>
    <message>
        <source>Ce bureau ne permet pas de piloter d&apos;autres applications.</source>
        <translation>Este escritorio no permite controlar otras aplicaciones.</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copié</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>Estante</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>Recordatorio</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Carpeta</translation>
    </message>
</context>
<context>
    <name>SearchLoupe</name>
    <message>
        <source>Chercher</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Rien ne correspond à « %1 »</source>
        <translation>Nada coincide con «%1»</translation>
    </message>
    <message>
        <source>Zarn+ cherche dans ce que vous avez copié, déposé et reçu.</source>
        <translation>Zarn+ busca en lo que copiaste, dejaste y recibiste.</translation>
    </message>
</context>
<context>
    <name>SessionPasswordWindow</name>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Zarn+ veut %1.</source>
        <translation>Zarn+ quiere %1.</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ShareActions</name>
    <message>
        <source>Copier</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Envoyer à…</source>
        <translation>Enviar a…</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source>^[%lld fichier](inflect: true)</source>
        <translation>
            <numerusform>%lld archivo</numerusform>
            <numerusform>%lld archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Carpeta</translation>
    </message>
</context>
<context>
    <name>ShelfCard</name>
    <message>
        <source>Dépôt</source>
        <translation>Estante</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Suelta para dejar</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>Arrastra archivos aquí</translation>
    </message>
    <message>
        <source>Glissez ici</source>
        <translation>Arrastra aquí</translation>
    </message>
</context>
<context>
    <name>ShelfDetail</name>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>Suelta para dejar</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>Arrastra archivos aquí</translation>
    </message>
    <message>
        <source>Ils restent à portée, même après un redémarrage, sans être copiés.
Glissez-les hors de Zarn+ pour les reprendre.</source>
        <translation>Siguen a mano, incluso tras reiniciar, sin copiarse.
Arrástralos fuera de Zarn+ para recuperarlos.</translation>
    </message>
    <message>
        <source>Vider</source>
        <translation>Vaciar</translation>
    </message>
</context>
<context>
    <name>ShelfRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Retirer du dépôt</source>
        <translation>Quitar del estante</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Double-clic : ouvrir dans Raccourcis</source>
        <translation>Doble clic: abrir en Atajos</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>Quitar de favoritos</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>Añadir a favoritos</translation>
    </message>
    <message>
        <source>Lancer</source>
        <translation>Ejecutar</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Raccourcis est introuvable</source>
        <translation>No se encuentra Atajos</translation>
    </message>
    <message>
        <source>« %@ » ne répond pas</source>
        <translation>«%@» no responde</translation>
    </message>
    <message>
        <source>« %@ » a échoué</source>
        <translation>«%@» falló</translation>
    </message>
    <message>
        <source>Raccourci terminé</source>
        <translation>Atajo terminado</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>Nada coincide con «%@»</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Chercher un raccourci</source>
        <translation>Buscar un atajo</translation>
    </message>
    <message>
        <source>Aucun raccourci</source>
        <translation>Ningún atajo</translation>
    </message>
    <message>
        <source>Ouvrir Raccourcis</source>
        <translation>Abrir Atajos</translation>
    </message>
    <message>
        <source>Favoris</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>Todos</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>Compte Zarn+</source>
        <translation>Cuenta de Zarn+</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>Una cuenta conserva tus ajustes de un ordenador a otro.</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>tu@ejemplo.es</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>Al menos 6 caracteres</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>Crear una cuenta</translation>
    </message>
</context>
<context>
    <name>SignalLamp</name>
    <message>
        <source>En sommeil</source>
        <translation>En reposo</translation>
    </message>
    <message>
        <source>Clavier confisqué</source>
        <translation>Teclado retenido</translation>
    </message>
    <message>
        <source>La frappe éclaire</source>
        <translation>Al escribir se enciende</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Le phare a besoin de l&apos;autorisation « Surveillance de l&apos;entrée ».</source>
        <translation>El faro necesita el permiso «Monitorización de entrada».</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Le serveur X refuse l&apos;écoute du clavier à Zarn+ : la surveillance de l&apos;entrée n&apos;est pas accordée.</source>
        <translation>El servidor X no deja que Zarn+ escuche el teclado: la monitorización de entrada no está concedida.</translation>
    </message>
    <message>
        <source>Autorisation accordée : le système l&apos;applique au prochain lancement de Zarn+.</source>
        <translation>Permiso concedido: el sistema lo aplica la próxima vez que se abra Zarn+.</translation>
    </message>
    <message>
        <source>Relancer</source>
        <translation>Reabrir</translation>
    </message>
    <message>
        <source>Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante.</source>
        <translation>No se encontró ninguna luz en este ordenador: teclado sin piloto o sesión remota.</translation>
    </message>
    <message>
        <source>Prêt : la LED répond à chaque touche.</source>
        <translation>Listo: el LED responde a cada tecla.</translation>
    </message>
    <message>
        <source>Aucun témoin ni bord à faire battre.</source>
        <translation>Ningún piloto ni borde que hacer parpadear.</translation>
    </message>
    <message>
        <source>Les claviers refusent Zarn+ : il faut pouvoir écrire dans /dev/input (groupe « input »), puis rouvrir la session.</source>
        <translation>Los teclados rechazan a Zarn+: necesita poder escribir en /dev/input (grupo «input») y volver a iniciar la sesión.</translation>
    </message>
    <message>
        <source>Aucun clavier à témoin Verr. Maj. n&apos;est accessible.</source>
        <translation>No hay ningún teclado con luz de Bloq Mayús accesible.</translation>
    </message>
</context>
<context>
    <name>SignalsDetail</name>
    <message>
        <source>Un éclat du témoin Verr. Maj. à chaque touche frappée. Zarn+ ne lit pas ce que vous tapez : le signal qu&apos;il reçoit ne porte aucun caractère.</source>
        <translation>Un destello del piloto Bloq Mayús con cada tecla pulsada. Zarn+ no lee lo que escribes: la señal que recibe no lleva ningún carácter.</translation>
    </message>
</context>
<context>
    <name>SignedInView</name>
    <message>
        <source>Se déconnecter</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>Sincronizar ahora</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés déverrouillé : la session ne sera pas gardée après la fermeture de Zarn+.</source>
        <translation>No hay ningún llavero desbloqueado: la sesión no se conservará al cerrar Zarn+.</translation>
    </message>
</context>
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>En el borde de la pantalla.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Espacio</translation>
    </message>
    <message>
        <source>, ou le curseur contre le bord bas</source>
        <translation>, o el cursor contra el borde inferior</translation>
    </message>
    <message>
        <source>Bienvenue et autorisations…</source>
        <translation>Bienvenida y permisos…</translation>
    </message>
    <message>
        <source>Ce que le système doit accorder à Zarn+</source>
        <translation>Lo que el sistema debe conceder a Zarn+</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Le bord où Zarn+ se pose</source>
        <translation>El borde donde se sitúa Zarn+</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Zarn+ redémarre dans la langue choisie</source>
        <translation>Zarn+ se reinicia en el idioma elegido</translation>
    </message>
    <message>
        <source>Automatique (la langue du système)</source>
        <translation>Automático (el idioma del sistema)</translation>
    </message>
    <message>
        <source>Ouvrir au démarrage</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Depuis une copie installée seulement</source>
        <translation>Solo desde una copia instalada</translation>
    </message>
    <message>
        <source>À autoriser dans les Paramètres</source>
        <translation>Por permitir en Configuración</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>Zarn+ vuelve solo tras reiniciar</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>Quitter %1</source>
        <translation>Salir de %1</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1</source>
        <translation>Instalar la actualización %1</translation>
    </message>
    <message>
        <source>Téléchargement en cours · elle s&apos;installera aussitôt</source>
        <translation>Descargando · se instalará enseguida</translation>
    </message>
    <message>
        <source>Zarn+ se relance aussitôt</source>
        <translation>Zarn+ se reinicia enseguida</translation>
    </message>
    <message>
        <source>Installation de la mise à jour %1…</source>
        <translation>Instalando la actualización %1…</translation>
    </message>
    <message>
        <source>Zarn+ va se relancer</source>
        <translation>Zarn+ se va a reiniciar</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1…</source>
        <translation>Instalar la actualización %1…</translation>
    </message>
    <message>
        <source>Dans la fenêtre de mise à jour</source>
        <translation>En la ventana de actualización</translation>
    </message>
    <message>
        <source>Réessayer la mise à jour %1</source>
        <translation>Reintentar la actualización %1</translation>
    </message>
    <message>
        <source>Le premier essai n&apos;a pas abouti</source>
        <translation>El primer intento no salió bien</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Descargar Zarn+ %1</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>Desde %1</translation>
    </message>
    <message>
        <source> · une mise à jour attend</source>
        <translation> · hay una actualización pendiente</translation>
    </message>
    <message>
        <source>Le curseur contre le bord bas · Alt+Espace est pris par une autre application</source>
        <translation>El cursor contra el borde inferior · Alt+Espacio lo usa otra aplicación</translation>
    </message>
</context>
<context>
    <name>Supabase</name>
    <message>
        <source>Adresse invalide</source>
        <translation>Dirección no válida</translation>
    </message>
    <message>
        <source>Réponse inattendue</source>
        <translation>Respuesta inesperada</translation>
    </message>
    <message>
        <source>Erreur %1</source>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>La connexion %1 n&apos;est pas activée sur le service</source>
        <translation>El inicio de sesión con %1 no está activado en el servicio</translation>
    </message>
    <message>
        <source>E-mail ou mot de passe incorrect</source>
        <translation>Correo o contraseña incorrectos</translation>
    </message>
    <message>
        <source>Un compte existe déjà avec cet e-mail</source>
        <translation>Ya existe una cuenta con este correo</translation>
    </message>
    <message>
        <source>Pas de connexion</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable</source>
        <translation>No se puede contactar con el servicio de cuentas</translation>
    </message>
    <message>
        <source>Vérifiez votre boîte mail pour confirmer le compte</source>
        <translation>Revisa tu correo para confirmar la cuenta</translation>
    </message>
    <message>
        <source>Date illisible : %1</source>
        <translation>Fecha ilegible: %1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans un moment</source>
        <translation>Demasiados intentos: inténtelo de nuevo en un momento</translation>
    </message>
    <message>
        <source>Le service de comptes est momentanément indisponible</source>
        <translation>El servicio de cuentas no está disponible por el momento</translation>
    </message>
    <message>
        <source>Mot de passe refusé : de 6 caractères à 72 octets</source>
        <translation>Contraseña rechazada: de 6 caracteres a 72 bytes</translation>
    </message>
    <message>
        <source>Adresse e-mail invalide</source>
        <translation>Dirección de correo no válida</translation>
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
        <translation>Demasiadas cuentas creadas desde esta dirección: inténtalo de nuevo en %1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans %1</source>
        <translation>Demasiados intentos: inténtalo de nuevo en %1</translation>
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
        <translation>Falta NetworkManager: Zarn+ no puede controlar la Wi-Fi.</translation>
    </message>
    <message>
        <source>logind est absent : Zarn+ ne peut pas verrouiller la session.</source>
        <translation>Falta logind: Zarn+ no puede bloquear la sesión.</translation>
    </message>
    <message>
        <source>Aucun serveur X : Zarn+ ne peut pas montrer le bureau.</source>
        <translation>No hay servidor X: Zarn+ no puede mostrar el escritorio.</translation>
    </message>
    <message>
        <source>Le gestionnaire de fenêtres ne sait pas montrer le bureau.</source>
        <translation>El gestor de ventanas no sabe mostrar el escritorio.</translation>
    </message>
    <message>
        <source>La session n&apos;a pas été verrouillée : logind a refusé ou n&apos;a pas répondu.</source>
        <translation>La sesión no se bloqueó: logind lo rechazó o no respondió.</translation>
    </message>
    <message>
        <source>Aucun appareil Wi-Fi trouvé.</source>
        <translation>No se encontró ningún dispositivo Wi-Fi.</translation>
    </message>
    <message>
        <source>Aucun serveur de son ne répond : Zarn+ ne peut pas régler le volume.</source>
        <translation>Ningún servidor de sonido responde: Zarn+ no puede ajustar el volumen.</translation>
    </message>
</context>
<context>
    <name>SystemTile</name>
    <message>
        <source>activé</source>
        <translation>activado</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>desactivado</translation>
    </message>
</context>
<context>
    <name>SystemView</name>
    <message>
        <source>Corbeille vidée</source>
        <translation>Papelera vaciada</translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>Modo oscuro</translation>
    </message>
    <message>
        <source>Wi‑Fi</source>
        <translation>Wi‑Fi</translation>
    </message>
    <message>
        <source>Sourdine</source>
        <translation>Silencio</translation>
    </message>
    <message>
        <source>Verrouiller</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Bureau</source>
        <translation>Escritorio</translation>
    </message>
</context>
<context>
    <name>ThinSlider</name>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
</context>
<context>
    <name>ThreadView</name>
    <message>
        <source>Retour</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>TodoCard</name>
    <message>
        <source>Tout est fait</source>
        <translation>Todo hecho</translation>
    </message>
    <message>
        <source>Ajouter une tâche</source>
        <translation>Añadir una tarea</translation>
    </message>
    <message>
        <source>Ajouter une première tâche</source>
        <translation>Añadir una primera tarea</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Marcar como hecha</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>Non enregistré</source>
        <translation>No guardado</translation>
    </message>
</context>
<context>
    <name>TodoCardRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Marcar como hecha</translation>
    </message>
</context>
<context>
    <name>TodoComposer</name>
    <message>
        <source>Ajouter une tâche…</source>
        <translation>Añadir una tarea…</translation>
    </message>
    <message>
        <source>Collage trop long : %L1 lignes gardées</source>
        <translation>Pegado demasiado largo: %L1 líneas conservadas</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>Contiene %n tarea.</numerusform>
            <numerusform>Contiene %n tareas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>¿Eliminar «%1»?</translation>
    </message>
    <message>
        <source>Elle est vide.</source>
        <translation>Está vacía.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>TodoDocument</name>
    <message>
        <source>Tâches</source>
        <translation>Tareas</translation>
    </message>
</context>
<context>
    <name>TodoDueTag</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>Ayer</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Renommer</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Supprimer…</source>
        <translation>Eliminar…</translation>
    </message>
</context>
<context>
    <name>TodoListRow</name>
    <message>
        <source>Nom de la liste</source>
        <translation>Nombre de la lista</translation>
    </message>
    <message>
        <source>Options de la liste</source>
        <translation>Opciones de la lista</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>Listes</source>
        <translation>Listas</translation>
    </message>
    <message>
        <source>Nouvelle liste</source>
        <translation>Nueva lista</translation>
    </message>
    <message>
        <source>Nom de la liste</source>
        <translation>Nombre de la lista</translation>
    </message>
    <message>
        <source>Rien à faire pour l&apos;instant.</source>
        <translation>Nada que hacer por ahora.</translation>
    </message>
    <message>
        <source>Notez une tâche dans le champ du haut.</source>
        <translation>Apunta una tarea en el campo de arriba.</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Effacer les terminées</source>
        <translation>Borrar las terminadas</translation>
    </message>
    <message>
        <source>Tout est fait</source>
        <translation>Todo hecho</translation>
    </message>
    <message>
        <source>Chargement de la liste…</source>
        <translation>Cargando la lista…</translation>
    </message>
    <message>
        <source>La liste ne peut pas être enregistrée : %1. Vos modifications restent ici et seront enregistrées dès que possible.</source>
        <translation>No se puede guardar la lista: %1. Tus cambios se quedan aquí y se guardarán en cuanto sea posible.</translation>
    </message>
    <message>
        <source>Une copie de vos tâches est gardée dans %1</source>
        <translation>Se guarda una copia de tus tareas en %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Masquer cet avis</source>
        <translation>Ocultar este aviso</translation>
    </message>
    <message>
        <source>Zarn+ est resté ouvert : vos tâches ne peuvent être enregistrées nulle part (%1). Faites de la place sur le disque avant de quitter, sinon elles seront perdues.</source>
        <translation>Zarn+ sigue abierto: sus tareas no se pueden guardar en ningún sitio (%1). Libere espacio en el disco antes de salir o se perderán.</translation>
    </message>
    <message>
        <source>La copie %1 ne peut pas être lue.</source>
        <translation>No se puede leer la copia %1.</translation>
    </message>
    <message>
        <source>Récupérer</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Remettre dans la liste les tâches de cette copie</source>
        <translation>Devolver a la lista las tareas de esta copia</translation>
    </message>
</context>
<context>
    <name>TodoQuickDue</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Semaine prochaine</source>
        <translation>La semana que viene</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>Ninguna</translation>
    </message>
</context>
<context>
    <name>TodoStarButton</name>
    <message>
        <source>Retirer l&apos;étoile</source>
        <translation>Quitar la estrella</translation>
    </message>
    <message>
        <source>Marquer comme importante</source>
        <translation>Marcar como importante</translation>
    </message>
</context>
<context>
    <name>TodoStore</name>
    <message>
        <source>Tâche supprimée</source>
        <translation>Tarea eliminada</translation>
    </message>
    <message>
        <source>Terminées effacées</source>
        <translation>Terminadas borradas</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>«%1» eliminada</translation>
    </message>
</context>
<context>
    <name>TodoTaskRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>Marcar como pendiente</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>Marcar como hecha</translation>
    </message>
    <message>
        <source>Supprimer la tâche</source>
        <translation>Eliminar la tarea</translation>
    </message>
    <message>
        <source>Titre de la tâche</source>
        <translation>Título de la tarea</translation>
    </message>
    <message>
        <source>Ajouter une note…</source>
        <translation>Añadir una nota…</translation>
    </message>
</context>
<context>
    <name>TodoUndoToast</name>
    <message>
        <source>Annuler</source>
        <comment>todo.undo</comment>
        <extracomment>todo.undo</extracomment>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>ToolStrip</name>
    <message>
        <source>Prélever une couleur à l&apos;écran</source>
        <translation>Tomar un color de la pantalla</translation>
    </message>
    <message>
        <source>Capturer une zone de l&apos;écran vers le Dépôt</source>
        <translation>Capturar una zona de la pantalla al Estante</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Passer la barre en haut</source>
        <translation>Pasar la barra arriba</translation>
    </message>
    <message>
        <source>Passer la barre en bas</source>
        <translation>Pasar la barra abajo</translation>
    </message>
    <message>
        <source>Notes · %1</source>
        <translation>Notas · %1</translation>
    </message>
    <message>
        <source>Bloc-notes</source>
        <translation>Bloc de notas</translation>
    </message>
    <message>
        <source>Terminer la réorganisation</source>
        <translation>Terminar de reorganizar</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil</source>
        <translation>Reorganizar el inicio</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>en pause</source>
        <translation>en pausa</translation>
    </message>
    <message>
        <source>Allumer le phare · la LED clignote quand vous tapez</source>
        <translation>Encender el faro · el LED parpadea al escribir</translation>
    </message>
    <message>
        <source>Le phare attend une autorisation · voir ce qui manque</source>
        <translation>El faro espera un permiso · ver qué falta</translation>
    </message>
    <message>
        <source>Éteindre le phare</source>
        <translation>Apagar el faro</translation>
    </message>
    <message>
        <source>Note copiée</source>
        <translation>Nota copiada</translation>
    </message>
    <message>
        <source>%1 copié</source>
        <translation>%1 copiado</translation>
    </message>
    <message>
        <source>Capture déposée</source>
        <translation>Captura dejada</translation>
    </message>
</context>
<context>
    <name>TrashTile</name>
    <message>
        <source>Confirmer le vidage de la corbeille</source>
        <translation>Confirmar el vaciado de la papelera</translation>
    </message>
    <message>
        <source>Vider la corbeille</source>
        <translation>Vaciar la papelera</translation>
    </message>
    <message>
        <source>vide</source>
        <translation>vacía</translation>
    </message>
    <message>
        <source>Corbeille vidée</source>
        <translation>Papelera vaciada</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>Papelera</translation>
    </message>
    <message>
        <source>%1 dedans</source>
        <translation>%1 dentro</translation>
    </message>
</context>
<context>
    <name>UniversalSearchField</name>
    <message>
        <source>Chercher</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Espacio</translation>
    </message>
    <message>
        <source>Fermer la recherche</source>
        <translation>Cerrar la búsqueda</translation>
    </message>
</context>
<context>
    <name>UnreadBadge</name>
    <message>
        <source>%1 messages non lus</source>
        <translation>%1 mensajes sin leer</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <source>Ouvrir la page de téléchargement</source>
        <translation>Abrir la página de descarga</translation>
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
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message>
        <source>Zarn+ est à jour.</source>
        <translation>Zarn+ está actualizado.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Zarn+ %1 est disponible.</source>
        <translation>Zarn+ %1 está disponible.</translation>
    </message>
    <message>
        <source>Elle s&apos;installe depuis la page de téléchargement.</source>
        <translation>Se instala desde la página de descarga.</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour ne répond pas.</source>
        <translation>El servidor de actualizaciones no responde.</translation>
    </message>
    <message>
        <source>La liste des mises à jour est illisible.</source>
        <translation>La lista de actualizaciones no se puede leer.</translation>
    </message>
    <message>
        <source>Les mises à jour s&apos;installent depuis la page de téléchargement.</source>
        <translation>Las actualizaciones se instalan desde la página de descarga.</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour n&apos;a pas donné la liste.</source>
        <translation>El servidor de actualizaciones no entregó la lista.</translation>
    </message>
</context>
<context>
    <name>UpdateNotchBadge</name>
    <message>
        <source>Une mise à jour attend</source>
        <translation>Una actualización espera</translation>
    </message>
</context>
<context>
    <name>UpdatePill</name>
    <message>
        <source>Mise à jour %1 disponible</source>
        <translation>Actualización %1 disponible</translation>
    </message>
</context>
<context>
    <name>VolumeSlider</name>
    <message>
        <source>Couper le son</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>Rendre le son</source>
        <translation>Activar el sonido</translation>
    </message>
</context>
<context>
    <name>Weather</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Ciel dégagé</source>
        <translation>Cielo despejado</translation>
    </message>
    <message>
        <source>Plutôt dégagé</source>
        <translation>Mayormente despejado</translation>
    </message>
    <message>
        <source>Éclaircies</source>
        <translation>Intervalos nubosos</translation>
    </message>
    <message>
        <source>Couvert</source>
        <translation>Cubierto</translation>
    </message>
    <message>
        <source>Brouillard</source>
        <translation>Niebla</translation>
    </message>
    <message>
        <source>Bruine</source>
        <translation>Llovizna</translation>
    </message>
    <message>
        <source>Bruine verglaçante</source>
        <translation>Llovizna helada</translation>
    </message>
    <message>
        <source>Pluie</source>
        <translation>Lluvia</translation>
    </message>
    <message>
        <source>Forte pluie</source>
        <translation>Lluvia fuerte</translation>
    </message>
    <message>
        <source>Pluie verglaçante</source>
        <translation>Lluvia helada</translation>
    </message>
    <message>
        <source>Neige</source>
        <translation>Nieve</translation>
    </message>
    <message>
        <source>Forte neige</source>
        <translation>Nevada fuerte</translation>
    </message>
    <message>
        <source>Averses</source>
        <translation>Chubascos</translation>
    </message>
    <message>
        <source>Fortes averses</source>
        <translation>Chubascos fuertes</translation>
    </message>
    <message>
        <source>Averses de neige</source>
        <translation>Chubascos de nieve</translation>
    </message>
    <message>
        <source>Orage</source>
        <translation>Tormenta</translation>
    </message>
    <message>
        <source>Orage et grêle</source>
        <translation>Tormenta con granizo</translation>
    </message>
    <message>
        <source>Temps inconnu</source>
        <translation>Tiempo desconocido</translation>
    </message>
    <message>
        <source>Hors ligne : la météo reviendra avec le réseau.</source>
        <translation>Sin conexión: el tiempo volverá con la red.</translation>
    </message>
    <message>
        <source>Le service météo ne répond pas pour l&apos;instant.</source>
        <translation>El servicio del tiempo no responde por ahora.</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>No disponible</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>À jour à %@ · Open-Meteo</source>
        <translation>Actualizado a las %@ · Open-Meteo</translation>
    </message>
    <message>
        <source>Tapez le nom d&apos;une autre ville.</source>
        <translation>Escribe el nombre de otra ciudad.</translation>
    </message>
    <message>
        <source>Tapez le nom de votre ville.</source>
        <translation>Escribe el nombre de tu ciudad.</translation>
    </message>
    <message>
        <source>Recherche…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>Aucune ville de ce nom.</source>
        <translation>Ninguna ciudad con ese nombre.</translation>
    </message>
</context>
<context>
    <name>WeatherCard</name>
    <message>
        <source>Le temps d&apos;une ville, d&apos;un coup d&apos;œil.</source>
        <translation>El tiempo de una ciudad, de un vistazo.</translation>
    </message>
    <message>
        <source>Choisir une ville</source>
        <translation>Elegir una ciudad</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>Cargando…</translation>
    </message>
</context>
<context>
    <name>WeatherCityButton</name>
    <message>
        <source>Changer de ville</source>
        <translation>Cambiar de ciudad</translation>
    </message>
</context>
<context>
    <name>WeatherCityPicker</name>
    <message>
        <source>Chercher une ville…</source>
        <translation>Buscar una ciudad…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Aucune localisation : Zarn+ ne connaît que la ville que vous tapez. Données Open-Meteo.</source>
        <translation>Sin ubicación: Zarn+ solo conoce la ciudad que escribes. Datos de Open-Meteo.</translation>
    </message>
</context>
<context>
    <name>WeatherPage</name>
    <message>
        <source>Lecture de la météo…</source>
        <translation>Leyendo el tiempo…</translation>
    </message>
    <message>
        <source>Zarn+ réessaiera quand vous rouvrirez le panneau, dans deux minutes au plus tôt.</source>
        <translation>Zarn+ lo reintentará cuando vuelvas a abrir el panel, dentro de dos minutos como pronto.</translation>
    </message>
    <message>
        <source>Changer de ville</source>
        <translation>Cambiar de ciudad</translation>
    </message>
</context>
<context>
    <name>WebBrowsers</name>
    <message>
        <source>Le fichier de session de Firefox est endommagé.</source>
        <translation>El archivo de sesión de Firefox está dañado.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une session de Firefox.</source>
        <translation>Este archivo no es una sesión de Firefox.</translation>
    </message>
    <message>
        <source>La session de Firefox est trop grande pour être lue.</source>
        <translation>La sesión de Firefox es demasiado grande para leerla.</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas encore enregistré sa session.</source>
        <translation>Firefox todavía no ha guardado su sesión.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ a donné une réponse illisible.</source>
        <translation>La extensión de Zarn+ dio una respuesta ilegible.</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas de liste de lecture.</source>
        <translation>Firefox no tiene lista de lectura.</translation>
    </message>
    <message>
        <source>La page n&apos;a pas été ajoutée à la liste de lecture.</source>
        <translation>La página no se añadió a la lista de lectura.</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ donne les onglets en direct, les active et les ferme. Dans Firefox : about:addons › Installer un module depuis un fichier › %1. Pour tous les utilisateurs : une règle « Extensions » dans %2.</source>
        <translation>La extensión de Zarn+ muestra las pestañas en directo, las activa y las cierra. En Firefox: about:addons › Instalar complemento desde archivo › %1. Para todos los usuarios: una directiva «Extensions» en %2.</translation>
    </message>
    <message>
        <source>%1 ne montre ses onglets qu&apos;à l&apos;extension Zarn+. Dans %1 : chrome://extensions › Mode développeur › Charger l&apos;extension non empaquetée › %2. Pour tous les utilisateurs : une règle « ExtensionInstallForcelist » dans %3.</source>
        <translation>%1 solo muestra sus pestañas a la extensión de Zarn+. En %1: chrome://extensions › Modo de desarrollador › Cargar descomprimida › %2. Para todos los usuarios: una directiva «ExtensionInstallForcelist» en %3.</translation>
    </message>
    <message>
        <source>L&apos;onglet n&apos;a pas pu être atteint.</source>
        <translation>No se pudo acceder a la pestaña.</translation>
    </message>
    <message>
        <source>Sans l&apos;extension Zarn+, %1 ne laisse pas Zarn+ agir sur ses onglets.</source>
        <translation>Sin la extensión de Zarn+, %1 no deja que Zarn+ actúe sobre sus pestañas.</translation>
    </message>
</context>
<context>
    <name>WhatItIsPage</name>
    <message>
        <source>Musique</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>Calendario</translation>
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
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>Diccionario</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>Portapapeles</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>En el borde de la pantalla.</translation>
    </message>
    <message>
        <source>Votre musique, vos messages, votre agenda et votre bureau :
tout ce qu&apos;on va chercher dix fois par jour,
sans quitter des yeux ce qu&apos;on fait.</source>
        <translation>Tu música, tus mensajes, tu calendario y tu escritorio:
todo lo que buscas diez veces al día,
sin apartar la vista de lo que haces.</translation>
    </message>
    <message>
        <source>Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n&apos;en sort jamais.</source>
        <translation>Lo que Zarn+ lee en este ordenador (mensajes, calendario, portapapeles) nunca sale de él.</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryPanel</name>
    <message>
        <source>Choisir une carte</source>
        <translation>Elegir una tarjeta</translation>
    </message>
    <message>
        <source>Grande place</source>
        <translation>Lugar grande</translation>
    </message>
    <message>
        <source>Petite place</source>
        <translation>Lugar pequeño</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryRow</name>
    <message>
        <source>Remettre %1</source>
        <translation>Volver a poner %1</translation>
    </message>
    <message>
        <source>Poser %1</source>
        <translation>Poner %1</translation>
    </message>
</context>
<context>
    <name>WorldClockSettingsPage</name>
    <message>
        <source>Vos horloges · deux ou trois</source>
        <translation>Tus relojes · dos o tres</translation>
    </message>
    <message>
        <source>Mise à jour chaque minute, panneau ouvert seulement.</source>
        <translation>Se actualiza cada minuto, solo con el panel abierto.</translation>
    </message>
    <message>
        <source>Ajouter une ville</source>
        <translation>Añadir una ciudad</translation>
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
        <translation>activado</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>desactivado</translation>
    </message>
</context>
<context>
    <name>zarn::AppcastUpdater</name>
    <message>
        <source>Aucun flux de mises à jour n&apos;est configuré.</source>
        <translation>No hay ningún canal de actualizaciones configurado.</translation>
    </message>
    <message>
        <source>le serveur a répondu %1</source>
        <translation>el servidor respondió %1</translation>
    </message>
    <message>
        <source>la liste dépasse %L1 octets</source>
        <translation>la lista supera los %L1 bytes</translation>
    </message>
    <message>
        <source>aucune réponse en %1 s</source>
        <translation>sin respuesta en %1 s</translation>
    </message>
</context>
<context>
    <name>zarn::ContactsModule</name>
    <message>
        <source>Appeler</source>
        <translation>Llamar</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Écrire un e-mail</source>
        <translation>Escribir un correo</translation>
    </message>
    <message>
        <source>Appeler %1</source>
        <translation>Llamar a %1</translation>
    </message>
    <message>
        <source>FaceTime audio %1</source>
        <translation>FaceTime audio %1</translation>
    </message>
    <message>
        <source>Copier %1</source>
        <translation>Copiar %1</translation>
    </message>
    <message>
        <source>Écrire à %1</source>
        <translation>Escribir a %1</translation>
    </message>
    <message>
        <source>Ouvrir dans Contacts</source>
        <translation>Abrir en Contactos</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos contacts.</source>
        <translation>Zarn+ no tiene acceso a tus contactos.</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>Se leen para mostrarse aquí y en ningún otro sitio.</translation>
    </message>
    <message>
        <source>Lecture du carnet…</source>
        <translation>Leyendo la libreta…</translation>
    </message>
    <message>
        <source>Personne à ce nom.</source>
        <translation>Nadie con ese nombre.</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu.</source>
        <translation>No se ha podido leer la libreta de direcciones.</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu : voici les derniers contacts lus.</source>
        <translation>No se ha podido leer la libreta de direcciones: estos son los últimos contactos leídos.</translation>
    </message>
</context>
<context>
    <name>zarn::HomeColors</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>En el borde de la pantalla.</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingFlow</name>
    <message>
        <source>Dans la fenêtre qui s&apos;ouvre : retirez Zarn+ s&apos;il y figure déjà, puis glissez-y l&apos;application révélée dans le gestionnaire de fichiers.</source>
        <translation>En la ventana que se abre: quita Zarn+ si ya figura y luego arrastra la aplicación mostrada en el gestor de archivos.</translation>
    </message>
    <message>
        <source>Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s&apos;ouvre.</source>
        <translation>El sistema ya respondió a esta pregunta: marca Zarn+ en el panel que se abre.</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingWindowController</name>
    <message>
        <source>Bienvenue dans Zarn+</source>
        <translation>Bienvenido a Zarn+</translation>
    </message>
</context>
<context>
    <name>zarn::PermissionCenter</name>
    <message>
        <source>Refusé pour %1.</source>
        <translation>Denegado para %1.</translation>
    </message>
    <message>
        <source>Pour piloter %1 sans quitter des yeux ce que vous faites.</source>
        <translation>Para controlar %1 sin apartar la vista de lo que haces.</translation>
    </message>
    <message>
        <source>Contrôler vos applications</source>
        <translation>Controlar tus aplicaciones</translation>
    </message>
    <message>
        <source>Accéder aux contacts</source>
        <translation>Acceder a los contactos</translation>
    </message>
    <message>
        <source>Pour afficher les noms de vos correspondants plutôt que leurs numéros.</source>
        <translation>Para mostrar los nombres de tus contactos en vez de sus números.</translation>
    </message>
    <message>
        <source>Voir votre agenda</source>
        <translation>Ver tu calendario</translation>
    </message>
    <message>
        <source>Pour afficher vos rendez-vous du jour et le lien de la réunion en cours.</source>
        <translation>Para mostrar tus citas del día y el enlace de la reunión en curso.</translation>
    </message>
    <message>
        <source>Voir vos rappels</source>
        <translation>Ver tus recordatorios</translation>
    </message>
    <message>
        <source>Pour afficher vos rappels du jour et en cocher sans ouvrir Rappels.</source>
        <translation>Para mostrar tus recordatorios del día y marcarlos sin abrir Recordatorios.</translation>
    </message>
    <message>
        <source>Voir la frappe, pour le phare</source>
        <translation>Ver la escritura, para el faro</translation>
    </message>
    <message>
        <source>Pour que la LED du clavier puisse clignoter à chaque touche. Zarn+ ne lit jamais ce que vous tapez : le signal ne porte aucun caractère.</source>
        <translation>Para que el LED del teclado parpadee con cada tecla. Zarn+ nunca lee lo que escribes: la señal no lleva ningún carácter.</translation>
    </message>
    <message>
        <source>Lire vos conversations</source>
        <translation>Leer tus conversaciones</translation>
    </message>
    <message>
        <source>Messages range ses conversations dans un dossier protégé par le système.</source>
        <translation>Mensajes guarda sus conversaciones en una carpeta protegida por el sistema.</translation>
    </message>
    <message>
        <source>%1 et %2</source>
        <translation>%1 y %2</translation>
    </message>
</context>
<context>
    <name>zarn::PortalHotKeyGrab</name>
    <message>
        <source>Ouvrir ou fermer le panneau de Zarn+</source>
        <translation>Abrir o cerrar el panel de Zarn+</translation>
    </message>
</context>
<context>
    <name>zarn::RecentsModule</name>
    <message>
        <source>« %1 » n&apos;existe plus.</source>
        <translation>«%1» ya no existe.</translation>
    </message>
</context>
<context>
    <name>zarn::TodoPageController</name>
    <message>
        <source>Terminées</source>
        <translation>Terminadas</translation>
    </message>
</context>
<context>
    <name>zarn::TodoStore</name>
    <message>
        <source>le lien de la liste mène à %1, qui n&apos;existe pas</source>
        <translation>el enlace de la lista lleva a %1, que no existe</translation>
    </message>
    <message>
        <source>un autre fichier a pris sa place et ne peut pas être mis de côté</source>
        <translation>otro archivo ha ocupado su lugar y no se puede apartar</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>votre quota d&apos;espace disque est atteint</source>
        <translation>se ha alcanzado su cuota de disco</translation>
    </message>
    <message>
        <source>le disque n&apos;accepte que la lecture</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>l&apos;accès au dossier est refusé</source>
        <translation>se ha denegado el acceso a la carpeta</translation>
    </message>
    <message>
        <source>le disque signale une erreur d&apos;écriture</source>
        <translation>el disco informa de un error de escritura</translation>
    </message>
    <message>
        <source>un fichier occupe la place d&apos;un dossier de la liste</source>
        <translation>un archivo ocupa el lugar de una carpeta de la lista</translation>
    </message>
    <message>
        <source>le dossier de la liste a disparu</source>
        <translation>la carpeta de la lista ha desaparecido</translation>
    </message>
    <message>
        <source>les liens de la liste tournent en rond</source>
        <translation>los enlaces de la lista forman un círculo</translation>
    </message>
    <message>
        <source>erreur inattendue du système de fichiers</source>
        <translation>error inesperado del sistema de archivos</translation>
    </message>
</context>
</TS>
