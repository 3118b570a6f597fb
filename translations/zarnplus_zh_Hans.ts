<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="fr">
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l'écran.</source>
        <translation>在屏幕边缘。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+空格</translation>
    </message>
    <message>
        <source>, ou le curseur contre le bord bas</source>
        <translation>，或将指针推向底部边缘</translation>
    </message>
    <message>
        <source>Bienvenue et autorisations…</source>
        <translation>欢迎与权限…</translation>
    </message>
    <message>
        <source>Ce que le système doit accorder à Zarn+</source>
        <translation>系统需要授予 Zarn+ 的权限</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Le bord où Zarn+ se pose</source>
        <translation>Zarn+ 停靠的边缘</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Zarn+ redémarre dans la langue choisie</source>
        <translation>Zarn+ 将以所选语言重新启动</translation>
    </message>
    <message>
        <source>Automatique (la langue du système)</source>
        <translation>自动（系统语言）</translation>
    </message>
    <message>
        <source>Ouvrir au démarrage</source>
        <translation>登录时打开</translation>
    </message>
    <message>
        <source>Depuis une copie installée seulement</source>
        <translation>仅限已安装的副本</translation>
    </message>
    <message>
        <source>À autoriser dans les Paramètres</source>
        <translation>需在设置中允许</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>重新启动后 Zarn+ 会自动回来</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour…</source>
        <translation>检查更新…</translation>
    </message>
    <message>
        <source>Quitter %1</source>
        <translation>退出 %1</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1</source>
        <translation>安装更新 %1</translation>
    </message>
    <message>
        <source>Téléchargement en cours · elle s'installera aussitôt</source>
        <translation>正在下载 · 完成后立即安装</translation>
    </message>
    <message>
        <source>Zarn+ se relance aussitôt</source>
        <translation>Zarn+ 将立即重新启动</translation>
    </message>
    <message>
        <source>Installation de la mise à jour %1…</source>
        <translation>正在安装更新 %1…</translation>
    </message>
    <message>
        <source>Zarn+ va se relancer</source>
        <translation>Zarn+ 即将重新启动</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1…</source>
        <translation>安装更新 %1…</translation>
    </message>
    <message>
        <source>Dans la fenêtre de mise à jour</source>
        <translation>在更新窗口中</translation>
    </message>
    <message>
        <source>Réessayer la mise à jour %1</source>
        <translation>重试更新 %1</translation>
    </message>
    <message>
        <source>Le premier essai n'a pas abouti</source>
        <translation>第一次尝试未成功</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>下载 Zarn+ %1</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>来自 %1</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>包含 %n 个任务。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Le système ne demande aucune autorisation pour piloter un lecteur : il n&apos;y a rien à régler.</source>
        <translation>此桌面没有授予或拒绝控制播放器的设置：无需调整。</translation>
    </message>
</context>
<context>
    <name>FaceLock</name>
    <message>
        <source>Messages</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>剪贴板</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备忘录</translation>
    </message>
    <message numerus="yes">
        <source>Visage %n</source>
        <translation>
            <numerusform>面容 %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon visage</source>
        <translation>我的面容</translation>
    </message>
</context>
</TS>
