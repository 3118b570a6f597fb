<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l'écran.</source>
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
        <translation>, o el puntero contra el borde inferior</translation>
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
        <translation>El borde donde se posa Zarn+</translation>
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
        <translation>Por autorizar en Ajustes</translation>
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
        <source>Téléchargement en cours · elle s'installera aussitôt</source>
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
        <source>Le premier essai n'a pas abouti</source>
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
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>Le système ne demande aucune autorisation pour piloter un lecteur : il n&apos;y a rien à régler.</source>
        <translation>Nada en este escritorio concede o niega el control de un reproductor: no hay nada que ajustar.</translation>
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
            <numerusform>Rostro %n</numerusform>
            <numerusform>Rostro %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon visage</source>
        <translation>Mi rostro</translation>
    </message>
</context>
</TS>
