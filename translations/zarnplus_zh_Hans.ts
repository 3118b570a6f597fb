<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="fr">
<context>
    <name>Account</name>
    <message>
        <source>Synchronisé</source>
        <translation>已同步</translation>
    </message>
    <message>
        <source>Déconnecté</source>
        <translation>已退出</translation>
    </message>
    <message>
        <source>Jamais synchronisé</source>
        <translation>从未同步</translation>
    </message>
    <message>
        <source>Créer le compte</source>
        <translation>创建帐户</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>J&apos;ai déjà un compte</source>
        <translation>我已有帐户</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>创建帐户</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>已登录</translation>
    </message>
    <message>
        <source>Compte créé</source>
        <translation>帐户已创建</translation>
    </message>
    <message>
        <source>Une erreur est survenue</source>
        <translation>出现错误</translation>
    </message>
    <message>
        <source>Synchronisation impossible</source>
        <translation>无法同步</translation>
    </message>
    <message>
        <source>Synchronisé %1</source>
        <translation>%1同步</translation>
    </message>
</context>
<context>
    <name>AnswerBlock</name>
    <message>
        <source>Copier</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Ouvrir dans Dictionnaire</source>
        <translation>在词典中打开</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>ce n&apos;est pas un flux RSS</source>
        <translation>不是 RSS 订阅源</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>document vide</source>
        <translation>文档为空</translation>
    </message>
</context>
<context>
    <name>AppleNotesComposer</name>
    <message>
        <source>Nouvelle note…</source>
        <translation>新建备忘录…</translation>
    </message>
</context>
<context>
    <name>AppleNotesDetail</name>
    <message>
        <source>Automatisation refusée</source>
        <translation>自动化被拒绝</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de lire vos notes. Autorisez-le dans les Paramètres.</source>
        <translation>系统阻止 Zarn+ 读取你的备忘录。请在“设置”中允许。</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Filtrer les notes</source>
        <translation>筛选备忘录</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>没有备忘录</translation>
    </message>
    <message>
        <source>Aucune note ne correspond.</source>
        <translation>没有匹配的备忘录。</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut ni lire ni écrire de notes</source>
        <translation>这台电脑无法读取或写入备忘录</translation>
    </message>
    <message>
        <source>Connexion à Gnote…</source>
        <translation>正在连接 Gnote…</translation>
    </message>
    <message>
        <source>Gnote s&apos;ouvre en coulisse : vos notes arrivent.</source>
        <translation>Gnote 正在后台打开：你的笔记马上就到。</translation>
    </message>
    <message>
        <source>Écrivez-en une ci-dessus : elle ira dans Gnote.</source>
        <translation>在上方写一条：它会存入 Gnote。</translation>
    </message>
</context>
<context>
    <name>Appointment</name>
    <message>
        <source>Sans titre</source>
        <translation>无标题</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>已结束</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>现在</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>%1 分钟后</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>%1 小时后</translation>
    </message>
</context>
<context>
    <name>AppointmentRow</name>
    <message>
        <source>· en cours</source>
        <translation>· 进行中</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>在日历中打开</translation>
    </message>
</context>
<context>
    <name>ArrangeBadge</name>
    <message>
        <source>Retirer de l&apos;accueil</source>
        <translation>从主页移除</translation>
    </message>
    <message>
        <source>Choisir une carte pour cette place</source>
        <translation>为此位置选择卡片</translation>
    </message>
    <message>
        <source>Remettre sur l&apos;accueil</source>
        <translation>放回主页</translation>
    </message>
</context>
<context>
    <name>ArrangeBar</name>
    <message>
        <source>Glissez pour ranger, « − » pour retirer.</source>
        <translation>拖动以排列，“−”以移除。</translation>
    </message>
    <message>
        <source>Glissez pour ranger.</source>
        <translation>拖动以排列。</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte avec « − ».</source>
        <translation>请先用“−”移除一张卡片。</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte.</source>
        <translation>请先移除一张卡片。</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Tout remettre</source>
        <translation>全部恢复</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>AttachmentFileRow</name>
    <message>
        <source>Pièce jointe %1, cliquer pour ouvrir</source>
        <translation>附件 %1，点按以打开</translation>
    </message>
</context>
<context>
    <name>AttachmentView</name>
    <message>
        <source>Photo, cliquer pour ouvrir</source>
        <translation>照片，点按以打开</translation>
    </message>
    <message>
        <source>Pièce jointe indisponible</source>
        <translation>附件不可用</translation>
    </message>
</context>
<context>
    <name>BackChevron</name>
    <message>
        <source>Retour</source>
        <translation>返回</translation>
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
        <translation>允许</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>Plus rien aujourd&apos;hui</source>
        <translation>今天没有更多了</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda.</source>
        <translation>Zarn+ 只能向你的日历添加内容。</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour voir vos rendez-vous ici.</source>
        <translation>系统只给了它“仅添加”权限。改为“完全访问”即可在此查看你的日程。</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à votre agenda.</source>
        <translation>Zarn+ 无权访问你的日历。</translation>
    </message>
    <message>
        <source>Rien n&apos;en sort : vos rendez-vous sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>数据不会外传：读取你的日程只为在此显示，别无他用。</translation>
    </message>
    <message>
        <source>Agenda injoignable</source>
        <translation>无法连接日历</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>Injoignable</source>
        <translation>无法连接</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : voici les rendez-vous lus avant.</source>
        <translation>日历服务没有响应：以下是之前读取的日程。</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas.</source>
        <translation>日历服务没有响应。</translation>
    </message>
    <message>
        <source>Vos agendas sont listés, mais le service qui lit leurs rendez-vous est injoignable. Ils s&apos;afficheront ici dès qu&apos;il répondra.</source>
        <translation>已列出您的日历，但读取日程的服务无法连接。服务一响应，日程就会显示在这里。</translation>
    </message>
</context>
<context>
    <name>CalendarCard</name>
    <message>
        <source>Agenda</source>
        <translation>日历</translation>
    </message>
</context>
<context>
    <name>CalendarDetail</name>
    <message>
        <source>Plus rien aujourd&apos;hui.</source>
        <translation>今天没有更多了。</translation>
    </message>
</context>
<context>
    <name>CityResultRow</name>
    <message>
        <source>Ajouter %1</source>
        <translation>添加%1</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>lien</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>%lld lignes</source>
        <translation>%lld 行</translation>
    </message>
    <message>
        <source>1 caractère</source>
        <translation>1 个字符</translation>
    </message>
    <message>
        <source>%lld caractères</source>
        <translation>%lld 个字符</translation>
    </message>
    <message>
        <source>Copiez quelque chose : ça apparaîtra ici.</source>
        <translation>复制一些内容：它会显示在这里。</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>没有与“%@”匹配的内容</translation>
    </message>
</context>
<context>
    <name>ClipboardDetail</name>
    <message>
        <source>Rechercher</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Confirmer l&apos;effacement</source>
        <translation>确认清除</translation>
    </message>
    <message>
        <source>Effacer l&apos;historique</source>
        <translation>清除历史记录</translation>
    </message>
</context>
<context>
    <name>ClipboardRow</name>
    <message>
        <source>Copié</source>
        <translation>已复制</translation>
    </message>
</context>
<context>
    <name>ClipboardSummary</name>
    <message>
        <source>Copié</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Rien de copié</source>
        <translation>尚未复制内容</translation>
    </message>
</context>
<context>
    <name>ClockSettingRow</name>
    <message>
        <source>Retirer %1</source>
        <translation>移除%1</translation>
    </message>
</context>
<context>
    <name>Clocks</name>
    <message>
        <source>même heure</source>
        <translation>同一时间</translation>
    </message>
    <message>
        <source>%@%lld h</source>
        <translation>%@%lld 小时</translation>
    </message>
    <message>
        <source>%@%lld h %lld</source>
        <translation>%@%lld 小时 %lld 分</translation>
    </message>
    <message>
        <source>Trois horloges au plus : retirez-en une pour en ajouter une autre.</source>
        <translation>最多三个时钟：移除一个才能添加另一个。</translation>
    </message>
    <message>
        <source>Le nom d&apos;une ville, d&apos;un pays ou d&apos;un fuseau.</source>
        <translation>城市、国家或时区的名称。</translation>
    </message>
    <message>
        <source>Lecture des fuseaux…</source>
        <translation>正在读取时区…</translation>
    </message>
    <message>
        <source>Aucune ville à ce nom. Essayez son nom anglais, ou le pays.</source>
        <translation>没有这个名称的城市。试试它的英文名或国家名。</translation>
    </message>
</context>
<context>
    <name>ColorSampler</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas prélever de couleur dans cette session Wayland.</source>
        <translation>没有桌面门户响应：Zarn+ 无法在此 Wayland 会话中拾取颜色。</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas prélever de couleur : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>此桌面的门户无法拾取颜色：Zarn+ 无法在此 Wayland 会话中拾取颜色。</translation>
    </message>
</context>
<context>
    <name>ContactsDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>允许</translation>
    </message>
</context>
<context>
    <name>ContactsSearchField</name>
    <message>
        <source>Rechercher un contact…</source>
        <translation>搜索联系人…</translation>
    </message>
</context>
<context>
    <name>CopyLinkButton</name>
    <message>
        <source>Lien copié</source>
        <translation>链接已复制</translation>
    </message>
    <message>
        <source>Copier le lien</source>
        <translation>复制链接</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>Décompte</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>j</source>
        <translation>天</translation>
    </message>
    <message>
        <source>h</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>C&apos;est aujourd&apos;hui</source>
        <translation>就是今天</translation>
    </message>
    <message>
        <source>Choisissez un jour dans le mois.</source>
        <translation>请在月历中选择一天。</translation>
    </message>
    <message>
        <source>Dans %lld j %lld h</source>
        <translation>%lld 天 %lld 小时后</translation>
    </message>
    <message>
        <source>Dans %lld h %lld min</source>
        <translation>%lld 小时 %lld 分钟后</translation>
    </message>
    <message>
        <source>Passé depuis %lld j</source>
        <translation>已过去 %lld 天</translation>
    </message>
    <message>
        <source>%lld j</source>
        <translation>%lld 天</translation>
    </message>
    <message>
        <source>%lld h</source>
        <translation>%lld 小时</translation>
    </message>
    <message>
        <source>%lld min</source>
        <translation>%lld 分钟</translation>
    </message>
    <message>
        <source>Il y a %lld j</source>
        <translation>%lld 天前</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>Choisir une date</source>
        <translation>选择日期</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>CountdownSettingsPage</name>
    <message>
        <source>Nom</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Vacances</source>
        <translation>假期</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Une heure plus tôt</source>
        <translation>提前一小时</translation>
    </message>
    <message>
        <source>Une heure plus tard</source>
        <translation>推迟一小时</translation>
    </message>
    <message>
        <source>Effacer la date</source>
        <translation>清除日期</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>上个月</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>下个月</translation>
    </message>
</context>
<context>
    <name>CurrentTabHeader</name>
    <message>
        <source>Ajouter à la liste de lecture</source>
        <translation>添加到阅读列表</translation>
    </message>
</context>
<context>
    <name>DaylightMark</name>
    <message>
        <source>Il fait jour</source>
        <translation>白天</translation>
    </message>
    <message>
        <source>Il fait nuit</source>
        <translation>夜晚</translation>
    </message>
</context>
<context>
    <name>DesktopFacilities</name>
    <message>
        <source>Le raccourci du bureau</source>
        <translation>桌面的快捷键</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Le panneau s&apos;ouvre aussi depuis ce menu.</source>
        <translation>在此 Wayland 桌面上，Zarn+ 通过 XWayland 运行：将指针推向边缘即可打开面板，但只有在 X11 应用拥有键盘时 Alt+空格 才会响应。也可以从此菜单打开面板。</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Ailleurs, un raccourci clavier du bureau qui lance « zarnplus --toggle » l&apos;ouvre, comme le menu de Zarn+ dans la zone de notification.</source>
        <translation>在此 Wayland 桌面上，Zarn+ 通过 XWayland 运行：将指针推向边缘即可打开面板，但只有在 X11 应用拥有键盘时 Alt+空格 才会响应。其他时候，可用运行“zarnplus --toggle”的桌面键盘快捷键打开，也可用通知区域中的 Zarn+ 菜单打开。</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>Copié</source>
        <translation>已复制</translation>
    </message>
</context>
<context>
    <name>DictionaryDetail</name>
    <message>
        <source>sérendipité</source>
        <translation>机缘巧合</translation>
    </message>
    <message>
        <source>Un mot, un calcul, une conversion…</source>
        <translation>一个词、一道算式、一次换算…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Rien dans le dictionnaire</source>
        <translation>词典中没有结果</translation>
    </message>
    <message>
        <source>Essayez</source>
        <translation>试试</translation>
    </message>
    <message>
        <source>Le serveur de dictionnaire ne répond pas</source>
        <translation>词典服务器没有响应</translation>
    </message>
</context>
<context>
    <name>DropTarget</name>
    <message>
        <source>Ils resteront à portée sans être copiés.</source>
        <translation>它们会留在手边，但不会被复制。</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>松开以放下</translation>
    </message>
    <message>
        <source>Déposez vos fichiers</source>
        <translation>拖放你的文件</translation>
    </message>
    <message>
        <source>Déposé</source>
        <translation>已放下</translation>
    </message>
    <message>
        <source>%1 fichiers déposés</source>
        <translation>已放下 %1 个文件</translation>
    </message>
</context>
<context>
    <name>FaceEnrollmentView</name>
    <message>
        <source>Portez ou retirez vos lunettes pendant cette nouvelle capture.</source>
        <translation>在这次新拍摄中，戴上或摘下眼镜。</translation>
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
    <message>
        <source>Pas assez d&apos;angles captés. Réessayez, en tournant lentement la tête.</source>
        <translation>捕捉的角度不足。请重试，并缓慢转动头部。</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Le verrou est activé.</source>
        <translation>已保存。锁定已开启。</translation>
    </message>
    <message>
        <source>Placez votre visage devant la caméra.</source>
        <translation>请将面部置于摄像头前。</translation>
    </message>
    <message>
        <source>Rapprochez-vous un peu.</source>
        <translation>请稍微靠近一点。</translation>
    </message>
    <message>
        <source>Centrez votre visage.</source>
        <translation>请将面部居中。</translation>
    </message>
    <message>
        <source>Gardez les yeux ouverts.</source>
        <translation>请保持睁眼。</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran, sans bouger…</source>
        <translation>请注视屏幕，保持不动…</translation>
    </message>
    <message>
        <source>Tournez lentement la tête, en cercle.</source>
        <translation>请缓慢地转圈转动头部。</translation>
    </message>
    <message>
        <source>Encore un peu…</source>
        <translation>再来一点…</translation>
    </message>
    <message>
        <source>Apparence ajoutée</source>
        <translation>已添加外观</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>添加外观</translation>
    </message>
    <message>
        <source>Profil ajouté</source>
        <translation>已添加描述文件</translation>
    </message>
    <message>
        <source>Nouveau profil de visage</source>
        <translation>新建面容描述文件</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Le système demande l&apos;accès à la caméra.</source>
        <translation>系统正在请求访问摄像头。</translation>
    </message>
    <message>
        <source>La caméra démarre…</source>
        <translation>摄像头正在启动…</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Portez ou retirez vos lunettes pour ajouter l&apos;autre apparence.</source>
        <translation>已保存。戴上或摘下眼镜以添加另一种外观。</translation>
    </message>
    <message>
        <source>C&apos;est enregistré.</source>
        <translation>已保存。</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à la caméra.</source>
        <translation>Zarn+ 无权访问摄像头。</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré. Elle est peut-être utilisée par une autre app.</source>
        <translation>摄像头未能启动。可能有其他应用正在使用。</translation>
    </message>
    <message>
        <source>Le visage n&apos;a pas pu être enregistré sur cet ordinateur.</source>
        <translation>无法在此电脑上保存面容。</translation>
    </message>
    <message>
        <source>Angles : %1 sur %2</source>
        <translation>角度：%1/%2</translation>
    </message>
    <message>
        <source>Les périphériques vidéo refusent ce compte : ajoutez-le au groupe « video », puis rouvrez la session.</source>
        <translation>视频设备拒绝了此帐户：请将其加入“video”组，然后重新登录。</translation>
    </message>
    <message>
        <source>déverrouiller le panneau</source>
        <translation>解锁面板</translation>
    </message>
    <message numerus="yes">
        <source>Supprimer les %Ln profils ?</source>
        <translation>
            <numerusform>删除这 %Ln 个描述文件？</numerusform>
        </translation>
    </message>
    <message>
        <source>Toutes leurs empreintes sont effacées de cet ordinateur.</source>
        <translation>它们的所有特征都会从此电脑中抹掉。</translation>
    </message>
    <message>
        <source>Le verrou sera désactivé.</source>
        <translation>锁定将被关闭。</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>删除“%1”？</translation>
    </message>
    <message>
        <source>Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur.</source>
        <translation>它的特征（包括在你解锁时学到的）都会从此电脑中抹掉。</translation>
    </message>
    <message>
        <source>C&apos;est le dernier profil : le verrou sera désactivé.</source>
        <translation>这是最后一个描述文件：锁定将被关闭。</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Créé le %1</source>
        <translation>创建于 %1</translation>
    </message>
    <message>
        <source>%L1 sur %L2</source>
        <translation>%L1/%L2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln profils au maximum</source>
        <translation>
            <numerusform>最多 %Ln 个描述文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Activé · pages choisies</source>
        <translation>已开启 · 所选页面</translation>
    </message>
    <message>
        <source>Activé · tout le panneau</source>
        <translation>已开启 · 整个面板</translation>
    </message>
    <message>
        <source>Visage à réenregistrer</source>
        <translation>需重新录入面容</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>已关闭</translation>
    </message>
    <message>
        <source>Aucun profil de visage</source>
        <translation>没有面容描述文件</translation>
    </message>
    <message>
        <source>Tout le panneau</source>
        <translation>整个面板</translation>
    </message>
    <message>
        <source>Pages choisies</source>
        <translation>所选页面</translation>
    </message>
    <message>
        <source>Aussitôt</source>
        <translation>立即</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 分钟</translation>
    </message>
    <message>
        <source>Aucun visage détecté.</source>
        <translation>未检测到面孔。</translation>
    </message>
    <message>
        <source>Visage non reconnu.</source>
        <translation>无法识别面容。</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré.</source>
        <translation>摄像头未能启动。</translation>
    </message>
    <message>
        <source>Aucun visage enregistré sur cet ordinateur.</source>
        <translation>此电脑上没有已录入的面容。</translation>
    </message>
    <message>
        <source>Recherche de votre visage…</source>
        <translation>正在寻找你的面孔…</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>正在验证…</translation>
    </message>
    <message>
        <source>Déverrouillé</source>
        <translation>已解锁</translation>
    </message>
    <message>
        <source>Saisissez le mot de passe de votre session.</source>
        <translation>请输入你的会话密码。</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran pour déverrouiller.</source>
        <translation>注视屏幕以解锁。</translation>
    </message>
    <message>
        <source>Zarn+ est déverrouillé</source>
        <translation>Zarn+ 已解锁</translation>
    </message>
    <message>
        <source>Zarn+ est verrouillé</source>
        <translation>Zarn+ 已锁定</translation>
    </message>
    <message>
        <source>Reconnu : %1</source>
        <translation>已识别：%1</translation>
    </message>
    <message>
        <source>%1 est déverrouillé</source>
        <translation>%1 已解锁</translation>
    </message>
    <message>
        <source>%1 est verrouillé</source>
        <translation>%1 已锁定</translation>
    </message>
    <message>
        <source>aucune caméra détectée</source>
        <translation>未检测到摄像头</translation>
    </message>
    <message>
        <source>module d&apos;analyse introuvable</source>
        <translation>找不到分析模块</translation>
    </message>
    <message>
        <source>module d&apos;analyse illisible</source>
        <translation>无法读取分析模块</translation>
    </message>
    <message>
        <source>modèle introuvable</source>
        <translation>找不到模型</translation>
    </message>
    <message>
        <source>modèle illisible</source>
        <translation>无法读取模型</translation>
    </message>
    <message>
        <source>accès à la caméra refusé</source>
        <translation>摄像头访问被拒绝</translation>
    </message>
    <message>
        <source>module de la caméra introuvable</source>
        <translation>找不到摄像头模块</translation>
    </message>
    <message>
        <source>module de la caméra illisible</source>
        <translation>无法读取摄像头模块</translation>
    </message>
    <message>
        <source>un périphérique vidéo refuse ce compte (ajoutez-le au groupe « video », puis rouvrez la session)</source>
        <translation>有视频设备拒绝了此帐户（请将其加入“video”组，然后重新登录）</translation>
    </message>
    <message>
        <source>Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts.</source>
        <translation>大多数画面中您的眼睛似乎是闭着的。请睁大眼睛再试一次。</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré : %1.</source>
        <translation>摄像头未能启动：%1。</translation>
    </message>
    <message>
        <source>fichier introuvable : %1</source>
        <translation>找不到文件：%1</translation>
    </message>
    <message>
        <source>image illisible : %1</source>
        <translation>无法读取图像：%1</translation>
    </message>
    <message>
        <source>vidéo illisible : %1</source>
        <translation>无法读取视频：%1</translation>
    </message>
    <message>
        <source>pas d’image dans : %1</source>
        <translation>其中没有画面：%1</translation>
    </message>
    <message>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>密码错误。请重试。</translation>
    </message>
    <message>
        <source>Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau.</source>
        <translation>已录入的面容无法再被识别：请重新录入。</translation>
    </message>
    <message>
        <source>À réenregistrer</source>
        <translation>需要重新录入</translation>
    </message>
    <message>
        <source>Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) pour être mieux reconnu.</source>
        <translation>这次采集的信息偏少。添加另一种外观（戴眼镜、换个光线）可以更好地识别您。</translation>
    </message>
</context>
<context>
    <name>FaceLockAccountRow</name>
    <message>
        <source>Verrou visage</source>
        <translation>面容锁定</translation>
    </message>
    <message>
        <source>Régler</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>FaceLockOverlay</name>
    <message>
        <source>Réessayer</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Utiliser le mot de passe de la session</source>
        <translation>使用会话密码</translation>
    </message>
</context>
<context>
    <name>FaceLockScanOffer</name>
    <message>
        <source>Votre visage n&apos;a pas été reconnu, mais le mot de passe confirme que c&apos;est vous. Ajouter cette image à « %1 » pour être reconnu la prochaine fois ?</source>
        <translation>未能识别您的面孔，但密码已确认是您本人。将此图像添加到“%1”，以便下次识别您？</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Non merci</source>
        <translation>不用了</translation>
    </message>
</context>
<context>
    <name>FaceLockSettingsPage</name>
    <message>
        <source>Réglages verrouillés</source>
        <translation>设置已锁定</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>帐户</translation>
    </message>
    <message>
        <source>Verrou visage</source>
        <translation>面容锁定</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>添加描述文件</translation>
    </message>
    <message>
        <source>L&apos;accueil et toutes les pages restent couverts jusqu&apos;au déverrouillage.</source>
        <translation>主页和所有页面在解锁前都保持遮挡。</translation>
    </message>
    <message>
        <source>Reverrouiller</source>
        <translation>重新锁定</translation>
    </message>
    <message>
        <source>Pratique, pas un coffre-fort : une photo peut tromper une caméra. Aucune image n&apos;est gardée ; l&apos;empreinte du visage, affinée aux déverrouillages nets et quand votre mot de passe confirme un essai manqué de peu, reste sur cet ordinateur, n&apos;est envoyée nulle part et s&apos;efface depuis Profils de visage.</source>
        <translation>方便，但不是保险箱：一张照片就可能骗过摄像头。不保存任何图像；面容特征会在清晰的解锁以及你用密码确认一次险些成功的尝试时得到完善，它只留在此电脑上，不会发送到任何地方，可在“面容描述文件”中抹掉。</translation>
    </message>
</context>
<context>
    <name>FaceLockVeilFace</name>
    <message>
        <source>Verrouillé</source>
        <translation>已锁定</translation>
    </message>
</context>
<context>
    <name>FaceProfileAddSlot</name>
    <message>
        <source>Ajouter un profil</source>
        <translation>添加描述文件</translation>
    </message>
</context>
<context>
    <name>FaceProfileConfirmation</name>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FaceProfileNamingRow</name>
    <message>
        <source>Nom du profil</source>
        <translation>描述文件名称</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>FaceProfileRenameField</name>
    <message>
        <source>Nom du profil</source>
        <translation>描述文件名称</translation>
    </message>
</context>
<context>
    <name>FaceProfileRow</name>
    <message>
        <source>Renommer</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>添加外观</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEmptyState</name>
    <message>
        <source>Aucun profil de visage</source>
        <translation>没有面容描述文件</translation>
    </message>
    <message>
        <source>Le verrou s&apos;est désactivé : il n&apos;a plus de visage à reconnaître.</source>
        <translation>锁定已关闭：已没有可识别的面容。</translation>
    </message>
    <message>
        <source>Ajoutez un profil pour que le verrou reconnaisse votre visage.</source>
        <translation>添加描述文件，让锁定识别你的面容。</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>添加描述文件</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEntry</name>
    <message>
        <source>Profils de visage</source>
        <translation>面容描述文件</translation>
    </message>
</context>
<context>
    <name>FaceProfilesPage</name>
    <message>
        <source>Verrou visage</source>
        <translation>面容锁定</translation>
    </message>
    <message>
        <source>Profils de visage</source>
        <translation>面容描述文件</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>全部删除</translation>
    </message>
</context>
<context>
    <name>FavoriteTile</name>
    <message>
        <source>Lancer %@</source>
        <translation>运行%@</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>从个人收藏中移除</translation>
    </message>
</context>
<context>
    <name>FeaturesPage</name>
    <message>
        <source>La musique au bord</source>
        <translation>边缘上的音乐</translation>
    </message>
    <message>
        <source>Le morceau en cours vit dans le notch. Pause, suivant, sans fenêtre.</source>
        <translation>当前曲目就在刘海里。暂停、下一首，无需窗口。</translation>
    </message>
    <message>
        <source>Répondre d&apos;un geste</source>
        <translation>一个手势即可回复</translation>
    </message>
    <message>
        <source>Vos derniers messages, et la réponse part sans ouvrir Messages.</source>
        <translation>查看最新信息，无需打开“信息”即可发送回复。</translation>
    </message>
    <message>
        <source>Tout se retrouve</source>
        <translation>一切都能找到</translation>
    </message>
    <message>
        <source>Une recherche qui traverse le copié, le déposé, le reçu et l&apos;agenda.</source>
        <translation>一次搜索即可涵盖复制的、放下的、收到的内容和日历。</translation>
    </message>
    <message>
        <source>Rien n&apos;est perdu</source>
        <translation>什么都不会丢失</translation>
    </message>
    <message>
        <source>Presse-papiers et étagère : ce qu&apos;on copie ou dépose se retrouve.</source>
        <translation>剪贴板和置物架：复制或放下的内容都能找回。</translation>
    </message>
    <message>
        <source>Ce que Zarn+ vous épargne</source>
        <translation>Zarn+ 为你省去的</translation>
    </message>
    <message>
        <source>Quatre gestes qu&apos;on fait dix fois par jour, ramenés au bord de l&apos;écran.</source>
        <translation>每天要做十次的四个操作，都移到了屏幕边缘。</translation>
    </message>
</context>
<context>
    <name>Focus</name>
    <message>
        <source>Pause terminée, la session reprend.</source>
        <translation>休息结束，专注继续。</translation>
    </message>
    <message>
        <source>Pause terminée, à vous de reprendre.</source>
        <translation>休息结束，该你继续了。</translation>
    </message>
    <message>
        <source>Cycle terminé, la pause longue commence.</source>
        <translation>一轮结束，长休息开始。</translation>
    </message>
    <message>
        <source>Cycle terminé, place à la pause longue.</source>
        <translation>一轮结束，该长休息了。</translation>
    </message>
    <message>
        <source>Session terminée, la pause commence.</source>
        <translation>专注结束，休息开始。</translation>
    </message>
    <message>
        <source>Session terminée, bien joué.</source>
        <translation>专注结束，干得好。</translation>
    </message>
    <message>
        <source>Session %1 sur %2</source>
        <translation>第 %1/%2 次专注</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Démarrer la pause</source>
        <translation>开始休息</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>专注</translation>
    </message>
    <message>
        <source>Pause courte</source>
        <translation>短休息</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>长休息</translation>
    </message>
</context>
<context>
    <name>FocusAutoRow</name>
    <message>
        <source>Enchaîner automatiquement</source>
        <translation>自动接续</translation>
    </message>
</context>
<context>
    <name>FocusControls</name>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 分钟</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>增加 5 分钟</translation>
    </message>
    <message>
        <source>Passer la pause</source>
        <translation>跳过休息</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>FocusDial</name>
    <message>
        <source>en pause</source>
        <translation>已暂停</translation>
    </message>
</context>
<context>
    <name>FocusLengthsRow</name>
    <message>
        <source>Pause courte</source>
        <translation>短休息</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>长休息</translation>
    </message>
    <message>
        <source>Sessions par cycle</source>
        <translation>每轮专注次数</translation>
    </message>
</context>
<context>
    <name>FocusNextRow</name>
    <message>
        <source>Ensuite</source>
        <translation>接下来</translation>
    </message>
</context>
<context>
    <name>FocusPresetChip</name>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
</context>
<context>
    <name>FocusPresetRow</name>
    <message>
        <source>Durée de la session</source>
        <translation>专注时长</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Retirer 5 minutes</source>
        <translation>减少 5 分钟</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>增加 5 分钟</translation>
    </message>
</context>
<context>
    <name>FocusSoundToggle</name>
    <message>
        <source>Son de fin de phase coupé</source>
        <translation>阶段结束提示音已关闭</translation>
    </message>
    <message>
        <source>Son de fin de phase</source>
        <translation>阶段结束提示音</translation>
    </message>
</context>
<context>
    <name>FocusTodayView</name>
    <message>
        <source>Aujourd&apos;hui : %1 sessions, %2 min de concentration</source>
        <translation>今天：%1 次专注，共 %2 分钟</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
</context>
<context>
    <name>GitHub</name>
    <message>
        <source>· à jour à %1</source>
        <translation>· %1 更新</translation>
    </message>
    <message>
        <source>Le presse-papiers ne contient pas de jeton GitHub.</source>
        <translation>剪贴板中没有 GitHub 令牌。</translation>
    </message>
    <message>
        <source>Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d&apos;autre.</source>
        <translation>存放在此电脑的钥匙环中。只发送给 GitHub，不给任何其他人。</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>某些组织会隐藏部分结果，直到此令牌获得其 SSO 授权。</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>授权令牌</translation>
    </message>
    <message>
        <source>Rien de visible avec ce jeton</source>
        <translation>此令牌下没有可见内容</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>经典令牌</translation>
    </message>
    <message>
        <source>À relire</source>
        <translation>待审查</translation>
    </message>
    <message>
        <source>Vos pull requests</source>
        <translation>你的拉取请求</translation>
    </message>
    <message>
        <source>Tickets assignés</source>
        <translation>分配给你的议题</translation>
    </message>
    <message>
        <source>Fusionnées ou fermées, 14 jours</source>
        <translation>已合并或关闭，14 天内</translation>
    </message>
    <message>
        <source>Rien en cours</source>
        <translation>没有进行中的内容</translation>
    </message>
    <message>
        <source>Aucune pull request ouverte, rien à relire, aucun ticket assigné.</source>
        <translation>没有打开的拉取请求，没有待审查内容，也没有分配的议题。</translation>
    </message>
    <message numerus="yes">
        <source>Autres sur GitHub : %n</source>
        <translation>
            <numerusform>GitHub 上还有 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Tout voir</source>
        <translation>查看全部</translation>
    </message>
    <message>
        <source>Aucune activité récente</source>
        <translation>没有最近的活动</translation>
    </message>
    <message>
        <source>GitHub garde trente jours d&apos;activité.</source>
        <translation>GitHub 保留三十天的活动记录。</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>Aucun projet.</source>
        <translation>没有项目。</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>已关闭</translation>
    </message>
    <message>
        <source>Dépôts</source>
        <translation>仓库</translation>
    </message>
    <message>
        <source>Aucun dépôt.</source>
        <translation>没有仓库。</translation>
    </message>
    <message>
        <source>Il manque une portée à ce jeton</source>
        <translation>此令牌缺少一个权限范围</translation>
    </message>
    <message>
        <source>Les notifications demandent la portée « notifications » ou « repo ».</source>
        <translation>通知需要“notifications”或“repo”权限范围。</translation>
    </message>
    <message>
        <source>GitHub garde les notifications pour les jetons classiques</source>
        <translation>GitHub 仅向经典令牌提供通知</translation>
    </message>
    <message>
        <source>Un jeton à accès précis n&apos;y a pas droit. Un jeton classique avec la portée « notifications » (ou « repo ») les ouvre.</source>
        <translation>细粒度令牌无权读取通知。带“notifications”（或“repo”）权限范围的经典令牌可以读取。</translation>
    </message>
    <message>
        <source>Voir sur GitHub</source>
        <translation>在 GitHub 上查看</translation>
    </message>
    <message>
        <source>Aucune notification non lue</source>
        <translation>没有未读通知</translation>
    </message>
    <message>
        <source>Tout est lu. Profitez-en.</source>
        <translation>全部已读。好好享受。</translation>
    </message>
    <message>
        <source>Non lues</source>
        <translation>未读</translation>
    </message>
    <message>
        <source>Changer de jeton</source>
        <translation>更换令牌</translation>
    </message>
    <message>
        <source>Pull requests</source>
        <translation>拉取请求</translation>
    </message>
    <message>
        <source>PR</source>
        <translation>PR</translation>
    </message>
    <message>
        <source>Activité</source>
        <translation>活动</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Notif.</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>SSO requis</source>
        <translation>需要 SSO</translation>
    </message>
    <message>
        <source>Limite atteinte</source>
        <translation>已达上限</translation>
    </message>
    <message>
        <source>Jeton refusé</source>
        <translation>令牌被拒绝</translation>
    </message>
    <message>
        <source>Accès refusé</source>
        <translation>访问被拒绝</translation>
    </message>
    <message>
        <source>Introuvable</source>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>Une organisation exige d&apos;autoriser ce jeton pour son SSO.</source>
        <translation>某个组织要求为其 SSO 授权此令牌。</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Reprise à %@.</source>
        <translation>已达请求上限。将于 %@ 恢复。</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Nouvel essai dans une minute.</source>
        <translation>已达请求上限。一分钟后重试。</translation>
    </message>
    <message>
        <source>GitHub refuse ce jeton : il a expiré ou a été révoqué.</source>
        <translation>GitHub 拒绝了此令牌：它已过期或已被撤销。</translation>
    </message>
    <message>
        <source>Ce jeton n&apos;ouvre pas ces données. Vérifiez ses autorisations.</source>
        <translation>此令牌无法访问这些数据。请检查其权限。</translation>
    </message>
    <message>
        <source>GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton.</source>
        <translation>GitHub 找不到这些数据，或不向此令牌显示。</translation>
    </message>
    <message>
        <source>Hors ligne. Les chiffres reprendront au retour du réseau.</source>
        <translation>离线。网络恢复后数据会回来。</translation>
    </message>
    <message>
        <source>GitHub ne répond pas pour l&apos;instant.</source>
        <translation>GitHub 暂时没有响应。</translation>
    </message>
    <message>
        <source>Le trousseau de clés a refusé de ranger le jeton.</source>
        <translation>钥匙环拒绝保存此令牌。</translation>
    </message>
    <message>
        <source>Le trousseau de clés ne rend plus le jeton : collez-le de nouveau.</source>
        <translation>钥匙环不再返回此令牌：请重新粘贴。</translation>
    </message>
    <message>
        <source>GitHub ne reconnaît pas ce jeton.</source>
        <translation>GitHub 无法识别此令牌。</translation>
    </message>
    <message>
        <source>Brouillon</source>
        <translation>草稿</translation>
    </message>
    <message>
        <source>Fusionnée</source>
        <translation>已合并</translation>
    </message>
    <message>
        <source>Fermée</source>
        <translation>已关闭</translation>
    </message>
    <message>
        <source>Conflit</source>
        <translation>冲突</translation>
    </message>
    <message>
        <source>Vérifications en échec</source>
        <translation>检查失败</translation>
    </message>
    <message>
        <source>Approuvée</source>
        <translation>已批准</translation>
    </message>
    <message>
        <source>À corriger</source>
        <translation>需修改</translation>
    </message>
    <message>
        <source>En revue</source>
        <translation>审查中</translation>
    </message>
    <message>
        <source>Vérifications réussies</source>
        <translation>检查通过</translation>
    </message>
    <message>
        <source>Vérifications en cours</source>
        <translation>检查进行中</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨天</translation>
    </message>
    <message>
        <source>Pull request %1</source>
        <translation>拉取请求 %1</translation>
    </message>
    <message>
        <source>Ticket %1</source>
        <translation>议题 %1</translation>
    </message>
    <message>
        <source>Push sur %1</source>
        <translation>推送到 %1</translation>
    </message>
    <message>
        <source>Nouvelle version</source>
        <translation>新版本</translation>
    </message>
    <message>
        <source>Commentaire sur un commit</source>
        <translation>提交评论</translation>
    </message>
    <message>
        <source>1 commit sur %1</source>
        <translation>%1 上的 1 个提交</translation>
    </message>
    <message numerus="yes">
        <source>%n commits sur %1</source>
        <translation>
            <numerusform>%1 上的 %n 个提交</numerusform>
        </translation>
    </message>
    <message>
        <source>forcé</source>
        <translation>强制</translation>
    </message>
    <message>
        <source>PR ouverte %1</source>
        <translation>PR 已打开 %1</translation>
    </message>
    <message>
        <source>PR fusionnée %1</source>
        <translation>PR 已合并 %1</translation>
    </message>
    <message>
        <source>PR fermée %1</source>
        <translation>PR 已关闭 %1</translation>
    </message>
    <message>
        <source>PR rouverte %1</source>
        <translation>PR 已重新打开 %1</translation>
    </message>
    <message>
        <source>PR mise à jour %1</source>
        <translation>PR 已更新 %1</translation>
    </message>
    <message>
        <source>Relecture approuvée %1</source>
        <translation>审查已批准 %1</translation>
    </message>
    <message>
        <source>Modifications demandées %1</source>
        <translation>已请求修改 %1</translation>
    </message>
    <message>
        <source>Relecture commentée %1</source>
        <translation>审查已评论 %1</translation>
    </message>
    <message>
        <source>Commentaire de relecture %1</source>
        <translation>审查评论 %1</translation>
    </message>
    <message>
        <source>Ticket ouvert %1</source>
        <translation>议题已打开 %1</translation>
    </message>
    <message>
        <source>Ticket fermé %1</source>
        <translation>议题已关闭 %1</translation>
    </message>
    <message>
        <source>Ticket rouvert %1</source>
        <translation>议题已重新打开 %1</translation>
    </message>
    <message>
        <source>Ticket mis à jour %1</source>
        <translation>议题已更新 %1</translation>
    </message>
    <message>
        <source>Commentaire %1</source>
        <translation>评论 %1</translation>
    </message>
    <message>
        <source>Version publiée</source>
        <translation>版本已发布</translation>
    </message>
    <message>
        <source>Fork créé</source>
        <translation>已创建复刻</translation>
    </message>
    <message>
        <source>Dépôt créé</source>
        <translation>已创建仓库</translation>
    </message>
    <message>
        <source>Branche créée</source>
        <translation>已创建分支</translation>
    </message>
    <message>
        <source>Étiquette créée</source>
        <translation>已创建标签</translation>
    </message>
    <message>
        <source>Étiquette supprimée</source>
        <translation>已删除标签</translation>
    </message>
    <message>
        <source>Branche supprimée</source>
        <translation>已删除分支</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>Étoile ajoutée</source>
        <translation>已加星标</translation>
    </message>
    <message>
        <source>Rendu public</source>
        <translation>已公开</translation>
    </message>
    <message>
        <source>Collaborateur ajouté</source>
        <translation>已添加协作者</translation>
    </message>
    <message>
        <source>Wiki modifié</source>
        <translation>Wiki 已修改</translation>
    </message>
    <message>
        <source>Discussion</source>
        <translation>讨论</translation>
    </message>
    <message numerus="yes">
        <source>Pushs réunis : %n</source>
        <translation>
            <numerusform>合并了 %n 次推送</numerusform>
        </translation>
    </message>
    <message>
        <source>1 élément</source>
        <translation>1 项</translation>
    </message>
    <message numerus="yes">
        <source>%n éléments</source>
        <translation>
            <numerusform>%n 项</numerusform>
        </translation>
    </message>
    <message>
        <source>modifié %1</source>
        <translation>修改于 %1</translation>
    </message>
    <message>
        <source>poussé %1</source>
        <translation>推送于 %1</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>已归档</translation>
    </message>
    <message numerus="yes">
        <source>Tickets et pull requests ouverts : %n</source>
        <translation>
            <numerusform>打开的议题和拉取请求：%n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Étoiles : %n</source>
        <translation>
            <numerusform>星标：%n</numerusform>
        </translation>
    </message>
    <message>
        <source>Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas ceux d&apos;un autre compte où vous collaborez.</source>
        <translation>细粒度令牌：只读取其所有者的仓库，不包括你参与协作的其他帐户的仓库。</translation>
    </message>
    <message>
        <source>Sans la portée « repo », seuls les dépôts publics sont lus.</source>
        <translation>没有“repo”权限范围时，只读取公开仓库。</translation>
    </message>
    <message>
        <source>Jeton à accès précis : un seul propriétaire est lu.</source>
        <translation>细粒度令牌：只读取一个所有者。</translation>
    </message>
    <message>
        <source>Portées manquantes : %1.</source>
        <translation>缺少的权限范围：%1。</translation>
    </message>
    <message>
        <source>Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>个人帐户的项目只对经典令牌开放。</translation>
    </message>
    <message numerus="yes">
        <source>Cachés à ce jeton : %n. Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>
            <numerusform>对此令牌隐藏：%n。个人帐户的项目只对经典令牌开放。</numerusform>
        </translation>
    </message>
    <message>
        <source>Il manque la portée « %1 » à ce jeton pour lire vos projets.</source>
        <translation>此令牌缺少读取你项目所需的“%1”权限范围。</translation>
    </message>
    <message>
        <source>Un jeton à accès précis ne lit pas les projets d&apos;un compte personnel. Un jeton classique avec « read:project » les lit.</source>
        <translation>细粒度令牌无法读取个人帐户的项目。带“read:project”的经典令牌可以。</translation>
    </message>
    <message>
        <source>Vos PR</source>
        <translation>你的 PR</translation>
    </message>
    <message>
        <source>Assignés</source>
        <translation>已分配</translation>
    </message>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>最近推送：%1，%2</translation>
    </message>
    <message>
        <source>Verrouillé</source>
        <translation>已锁定</translation>
    </message>
    <message>
        <source>Trousseau verrouillé</source>
        <translation>钥匙环已锁定</translation>
    </message>
    <message>
        <source>Le trousseau de clés est verrouillé : déverrouillez-le pour que Zarn+ lise le jeton GitHub.</source>
        <translation>钥匙环已锁定：请解锁，以便 Zarn+ 读取 GitHub 令牌。</translation>
    </message>
    <message>
        <source>Sans trousseau</source>
        <translation>无密钥环</translation>
    </message>
    <message>
        <source>Aucun trousseau</source>
        <translation>没有密钥环</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés ne tourne sur ce bureau : Zarn+ ne peut ni lire ni ranger le jeton GitHub.</source>
        <translation>此桌面上没有运行密钥环：Zarn+ 无法读取或保存 GitHub 令牌。</translation>
    </message>
    <message>
        <source>Le trousseau de clés n&apos;a pas rangé le jeton : %1</source>
        <translation>密钥环未保存令牌：%1</translation>
    </message>
</context>
<context>
    <name>GitHubCard</name>
    <message>
        <source>Jeton limité : une partie de GitHub n&apos;est pas lue</source>
        <translation>受限令牌：部分 GitHub 内容未读取</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>Ajouter un jeton</source>
        <translation>添加令牌</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>PR, pushs et projets, d&apos;un coup d&apos;œil.</source>
        <translation>PR、推送和项目，一目了然。</translation>
    </message>
</context>
<context>
    <name>GitHubDashboard</name>
    <message>
        <source>Oublier le jeton</source>
        <translation>忘记令牌</translation>
    </message>
</context>
<context>
    <name>GitHubLastPush</name>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>最近推送：%1，%2</translation>
    </message>
</context>
<context>
    <name>GitHubSectionFrame</name>
    <message>
        <source>Lecture de GitHub…</source>
        <translation>正在读取 GitHub…</translation>
    </message>
    <message>
        <source>Les chiffres arrivent dans un instant.</source>
        <translation>数据马上就到。</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>某些组织会隐藏部分结果，直到此令牌获得其 SSO 授权。</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>授权令牌</translation>
    </message>
</context>
<context>
    <name>GitHubShortfallBanner</name>
    <message>
        <source>Remplacer</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Garder ce jeton</source>
        <translation>保留此令牌</translation>
    </message>
</context>
<context>
    <name>GitHubTokenSetup</name>
    <message>
        <source>Créez un jeton</source>
        <translation>创建令牌</translation>
    </message>
    <message>
        <source>Classique, pour tout voir : portées repo, read:org, read:project et notifications. Zarn+ ne fait que lire.</source>
        <translation>经典令牌可查看全部内容：权限范围 repo、read:org、read:project 和 notifications。Zarn+ 只读取。</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>经典令牌</translation>
    </message>
    <message>
        <source>Le jeton actuel reste en service jusqu&apos;à ce que GitHub ait vérifié le nouveau.</source>
        <translation>在 GitHub 验证新令牌之前，当前令牌继续使用。</translation>
    </message>
    <message>
        <source>À accès précis : un seul propriétaire, en lecture (Contents, Issues, Pull requests, Commit statuses, Events ; Metadata d&apos;office). Sans notifications ni projets personnels.</source>
        <translation>细粒度：单一所有者，只读（Contents、Issues、Pull requests、Commit statuses、Events；Metadata 默认包含）。不含通知和个人项目。</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Collez-le ici</source>
        <translation>粘贴到这里</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>正在验证…</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>GnoteNotes</name>
    <message>
        <source>Gnote n&apos;est pas installé : Zarn+ lit et écrit vos notes à travers lui.</source>
        <translation>未安装 Gnote：Zarn+ 通过它读写你的笔记。</translation>
    </message>
    <message>
        <source>Gnote n&apos;a pas pu démarrer.</source>
        <translation>Gnote 无法启动。</translation>
    </message>
</context>
<context>
    <name>GoogleCalendar</name>
    <message>
        <source>Demain</source>
        <translation>明天</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>进行中</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>现在</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>%1 分钟后</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>%1 小时后</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Comptes Google</source>
        <translation>Google 帐户</translation>
    </message>
    <message>
        <source>Autres comptes</source>
        <translation>其他帐户</translation>
    </message>
    <message>
        <source>Un compte Google Workspace porte parfois un autre nom : activez-le ici.</source>
        <translation>Google Workspace 帐户有时使用其他名称：请在这里启用。</translation>
    </message>
    <message>
        <source>Comptes Internet…</source>
        <translation>在线帐户…</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>本周没有安排</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>Autorisez l&apos;agenda depuis la carte Agenda</source>
        <translation>请在“日历”卡片中允许访问日历</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Aucun compte Google sur cet ordinateur</source>
        <translation>此电脑上没有 Google 帐户</translation>
    </message>
    <message>
        <source>Ajouter un compte</source>
        <translation>添加帐户</translation>
    </message>
    <message>
        <source>Aucun compte</source>
        <translation>没有帐户</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda</source>
        <translation>Zarn+ 只能向你的日历添加内容</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à l&apos;agenda</source>
        <translation>Zarn+ 无权访问日历</translation>
    </message>
    <message>
        <source>Google Agenda lit les agendas de cet ordinateur avec l&apos;autorisation de la carte Agenda. Accordée une fois, elle vaut pour les deux.</source>
        <translation>Google 日历借助“日历”卡片的授权读取此电脑上的日历。授权一次，两者通用。</translation>
    </message>
    <message>
        <source>Ouvrir la page Agenda</source>
        <translation>打开日历页面</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Aucun agenda Google sur cet ordinateur</source>
        <translation>此电脑上没有 Google 日历</translation>
    </message>
    <message>
        <source>Ajoutez votre compte Google dans Paramètres › Comptes en ligne, avec Agendas coché. Il apparaîtra ici tout seul.</source>
        <translation>在“设置 › 在线帐户”中添加你的 Google 帐户，并勾选“日历”。它会自动出现在这里。</translation>
    </message>
    <message>
        <source>Une partie de la semaine n&apos;a pas pu être lue : %1.</source>
        <translation>本周部分日程无法读取：%1。</translation>
    </message>
    <message>
        <source>Semaine lue en partie</source>
        <translation>本周仅部分读取</translation>
    </message>
    <message>
        <source>Lue en partie</source>
        <translation>部分读取</translation>
    </message>
    <message>
        <source>Cet agenda ne peut pas être ouvert.</source>
        <translation>无法打开此日历。</translation>
    </message>
    <message>
        <source>Cet agenda ne répond pas.</source>
        <translation>此日历没有响应。</translation>
    </message>
    <message>
        <source>Cet agenda n&apos;existe plus.</source>
        <translation>此日历已不存在。</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas : la semaine montrée est la dernière lue.</source>
        <translation>日历没有响应：显示的是上次读取的一周。</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas</source>
        <translation>日历没有响应</translation>
    </message>
    <message>
        <source>Zarn+ les lira de nouveau d&apos;ici peu.</source>
        <translation>Zarn+ 稍后会重新读取。</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>无响应</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarCard</name>
    <message>
        <source>Google Agenda</source>
        <translation>Google 日历</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>日历</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarPage</name>
    <message>
        <source>Lecture de l&apos;agenda…</source>
        <translation>正在读取日历…</translation>
    </message>
    <message>
        <source>Un instant.</source>
        <translation>请稍候。</translation>
    </message>
    <message>
        <source>Ouvrir Comptes Internet</source>
        <translation>打开在线帐户</translation>
    </message>
    <message>
        <source>Choisir un compte</source>
        <translation>选择帐户</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>本周没有安排</translation>
    </message>
    <message>
        <source>Les agendas Google choisis n&apos;ont plus rien d&apos;ici sept jours.</source>
        <translation>所选的 Google 日历在未来七天内没有安排。</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarTabsAccessory</name>
    <message>
        <source>À venir</source>
        <translation>即将到来</translation>
    </message>
    <message>
        <source>Agendas</source>
        <translation>日历</translation>
    </message>
</context>
<context>
    <name>GoogleEventRow</name>
    <message>
        <source>Rejoindre</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>在日历中打开</translation>
    </message>
</context>
<context>
    <name>HapticFeedback</name>
    <message>
        <source>Cet ordinateur ne donne pas de retour haptique.</source>
        <translation>此电脑不提供触觉反馈。</translation>
    </message>
</context>
<context>
    <name>HomeMenu</name>
    <message>
        <source>Terminer</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil…</source>
        <translation>重新排列主页…</translation>
    </message>
    <message>
        <source>Tout remettre en place</source>
        <translation>全部复原</translation>
    </message>
</context>
<context>
    <name>HowItWorksPage</name>
    <message>
        <source>Un geste, rien d&apos;autre</source>
        <translation>只需一个手势</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ sort du petit trait noir. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>将指针推向屏幕边缘。
Zarn+ 会从那条黑色细线中滑出。移开，它便收回。
底部或顶部随你选择——可在 Zarn+ 菜单中更改边缘。</translation>
    </message>
    <message>
        <source>Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.</source>
        <translation>Zarn+ 驻留在通知区域，任务栏中没有图标。</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ en sort. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>将指针推向屏幕边缘。
Zarn+ 随即滑出。移开指针，它便收回。
底部或顶部任选——可在 Zarn+ 菜单中更改边缘。</translation>
    </message>
</context>
<context>
    <name>LampColumn</name>
    <message>
        <source>Éteindre le phare</source>
        <translation>关闭信号灯</translation>
    </message>
    <message>
        <source>Allumer le phare</source>
        <translation>开启信号灯</translation>
    </message>
    <message>
        <source>Saisie sécurisée</source>
        <translation>安全输入</translation>
    </message>
    <message>
        <source>Verr. Maj.</source>
        <translation>大写锁定</translation>
    </message>
    <message>
        <source>Un champ de mot de passe est ouvert quelque part : le système réserve le clavier tant qu&apos;il l&apos;est.</source>
        <translation>某处打开了密码栏：在它关闭前，系统会独占键盘。</translation>
    </message>
    <message>
        <source>Le témoin de la touche de verrouillage des majuscules.</source>
        <translation>大写锁定键的指示灯。</translation>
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
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>LanguagePage</name>
    <message>
        <source>Votre langue</source>
        <translation>你的语言</translation>
    </message>
    <message>
        <source>Vous pourrez la changer à tout moment, depuis la page Compte.</source>
        <translation>你可以随时在“帐户”页面更改。</translation>
    </message>
</context>
<context>
    <name>Mail</name>
    <message>
        <source>Lecture du courrier…</source>
        <translation>正在读取邮件…</translation>
    </message>
    <message>
        <source>Autoriser Zarn+ à lire Mail</source>
        <translation>允许 Zarn+ 读取邮件</translation>
    </message>
    <message>
        <source>Rien de nouveau</source>
        <translation>没有新邮件</translation>
    </message>
    <message numerus="yes">
        <source>%n</source>
        <translation>
            <numerusform>%n</numerusform>
        </translation>
    </message>
    <message>
        <source>Sans objet</source>
        <translation>无主题</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut pas lire Mail.</source>
        <translation>这台电脑无法读取“邮件”。</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>Non installé</source>
        <translation>未安装</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>已关闭</translation>
    </message>
    <message>
        <source>Non autorisé</source>
        <translation>未获允许</translation>
    </message>
    <message>
        <source>Illisible ici</source>
        <translation>此处无法读取</translation>
    </message>
    <message>
        <source>Aucune application de courriel n&apos;ouvre les liens mailto : choisissez-en une dans les applications par défaut du bureau.</source>
        <translation>没有打开 mailto 链接的电子邮件应用程序：请在桌面的默认应用程序中选择一个。</translation>
    </message>
    <message>
        <source>Ni Thunderbird ni Evolution n&apos;est installé.</source>
        <translation>未安装 Thunderbird 或 Evolution。</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>未安装 %1。</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 已关闭。</translation>
    </message>
    <message>
        <source>Evolution ne laisse aucune autre application marquer son courrier comme lu : marquez-le dans Evolution.</source>
        <translation>Evolution 不允许其他应用将其邮件标为已读：请在 Evolution 中标记。</translation>
    </message>
    <message>
        <source>Thunderbird ne laisse marquer son courrier comme lu que par l&apos;extension Zarn+. Ajoutez-la dans Thunderbird : Modules complémentaires et thèmes › Installer un module depuis un fichier › %1.</source>
        <translation>Thunderbird 只允许 Zarn+ 扩展将其邮件标为已读。请在 Thunderbird 中添加：附加组件和主题 › 从文件安装附加组件 › %1。</translation>
    </message>
</context>
<context>
    <name>MailCard</name>
    <message>
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
</context>
<context>
    <name>MailDetail</name>
    <message>
        <source>Rien de nouveau.</source>
        <translation>没有新邮件。</translation>
    </message>
    <message>
        <source>Tout lire</source>
        <translation>全部阅读</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>撰写</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 已关闭。</translation>
    </message>
    <message>
        <source>Zarn+ lit la boîte de réception à travers %1 : il doit tourner pour répondre.</source>
        <translation>Zarn+ 通过 %1 读取收件箱：它必须正在运行才能响应。</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>打开 %1</translation>
    </message>
</context>
<context>
    <name>MailRow</name>
    <message>
        <source>Ouvrir dans %1</source>
        <translation>在 %1 中打开</translation>
    </message>
</context>
<context>
    <name>MasterRow</name>
    <message>
        <source>La LED clignote quand je tape</source>
        <translation>打字时 LED 闪烁</translation>
    </message>
</context>
<context>
    <name>MessageSourceSwitch</name>
    <message>
        <source>Messagerie</source>
        <translation>消息</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>📷 Photo</source>
        <translation>📷 照片</translation>
    </message>
    <message>
        <source>🎬 Vidéo</source>
        <translation>🎬 视频</translation>
    </message>
    <message>
        <source>🎤 Audio</source>
        <translation>🎤 音频</translation>
    </message>
    <message>
        <source>📄 PDF</source>
        <translation>📄 PDF</translation>
    </message>
    <message>
        <source>📎 Pièce jointe</source>
        <translation>📎 附件</translation>
    </message>
    <message>
        <source>Pièce jointe</source>
        <translation>附件</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>系统阻止 Zarn+ 控制“信息”。</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>发送失败。</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨天</translation>
    </message>
    <message>
        <source>Vous : %1</source>
        <translation>你：%1</translation>
    </message>
    <message>
        <source>Écrire, puis ouvrir WhatsApp…</source>
        <translation>写好后打开 WhatsApp…</translation>
    </message>
    <message>
        <source>Répondre…</source>
        <translation>回复…</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;accepte pas d&apos;envoi extérieur : la conversation s&apos;ouvre, le message écrit.</source>
        <translation>WhatsApp 不接受外部发送：会打开对话并填好消息。</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Ouvrir dans WhatsApp</source>
        <translation>在 WhatsApp 中打开</translation>
    </message>
    <message>
        <source>Lecture des conversations…</source>
        <translation>正在读取对话…</translation>
    </message>
    <message>
        <source>%1 n&apos;a jamais servi sur cet ordinateur.</source>
        <translation>此电脑上从未使用过 %1。</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos conversations.</source>
        <translation>Zarn+ 无权访问你的对话。</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas de réglage d&apos;accès aux conversations : rendez la base lisible par votre compte.</source>
        <translation>系统没有对话访问设置：请让你的帐户可以读取该数据库。</translation>
    </message>
    <message>
        <source>📍 Position</source>
        <translation>📍 位置</translation>
    </message>
    <message>
        <source>🙂 Autocollant</source>
        <translation>🙂 贴纸</translation>
    </message>
    <message>
        <source>↩︎ Message supprimé</source>
        <translation>↩︎ 消息已删除</translation>
    </message>
    <message>
        <source>Ce correspondant n&apos;a pas de numéro utilisable.</source>
        <translation>此联系人没有可用的号码。</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;a pas répondu.</source>
        <translation>WhatsApp 没有响应。</translation>
    </message>
    <message>
        <source>La base de %1 est endommagée : Zarn+ ne peut pas la lire.</source>
        <translation>%1 的数据库已损坏：Zarn+ 无法读取。</translation>
    </message>
    <message>
        <source>Messages ne peut pas envoyer de message depuis cet ordinateur.</source>
        <translation>“信息”无法从此电脑发送消息。</translation>
    </message>
    <message>
        <source>KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.</source>
        <translation>KDE Connect 未运行：启动它即可读取手机短信。</translation>
    </message>
    <message>
        <source>Aucun téléphone n&apos;est associé à KDE Connect.</source>
        <translation>没有手机与 KDE Connect 配对。</translation>
    </message>
    <message>
        <source>Votre téléphone n&apos;est pas joignable : il est éteint ou hors du réseau.</source>
        <translation>无法连接你的手机：它已关机或不在网络中。</translation>
    </message>
    <message>
        <source>KDE Connect n&apos;a pas répondu.</source>
        <translation>KDE Connect 没有回应。</translation>
    </message>
</context>
<context>
    <name>MessagesStrip</name>
    <message>
        <source>Aucune conversation.</source>
        <translation>没有对话。</translation>
    </message>
</context>
<context>
    <name>MessagesTroubleView</name>
    <message>
        <source>Vos conversations sont dans un fichier que votre compte ne peut pas lire.</source>
        <translation>你的对话位于你的帐户无法读取的文件中。</translation>
    </message>
</context>
<context>
    <name>MessagesView</name>
    <message>
        <source>Tout lire</source>
        <translation>全部阅读</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Compte</source>
        <translation>帐户</translation>
    </message>
    <message>
        <source>Connexion et synchronisation</source>
        <translation>登录与同步</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Google Agenda</source>
        <translation>Google 日历</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>剪贴板</translation>
    </message>
    <message>
        <source>Tout ce que vous avez copié</source>
        <translation>你复制过的一切</translation>
    </message>
    <message>
        <source>Horloges</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>L&apos;heure dans d&apos;autres villes</source>
        <translation>其他城市的时间</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>联系人</translation>
    </message>
    <message>
        <source>Appeler, écrire, FaceTime</source>
        <translation>通话、写信、FaceTime</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Les jours jusqu&apos;à une date</source>
        <translation>距离某日的天数</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>词典</translation>
    </message>
    <message>
        <source>Définir un mot, convertir, calculer</source>
        <translation>查词、换算、计算</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>专注</translation>
    </message>
    <message>
        <source>Sessions de concentration et pauses</source>
        <translation>专注时段与休息</translation>
    </message>
    <message>
        <source>Pull requests, activité, projets</source>
        <translation>拉取请求、活动、项目</translation>
    </message>
    <message>
        <source>Zavuz</source>
        <translation>Zavuz</translation>
    </message>
    <message>
        <source>La LED du clavier</source>
        <translation>键盘 LED</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
    <message>
        <source>Boîte de réception</source>
        <translation>收件箱</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>对话</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>月份</translation>
    </message>
    <message>
        <source>Le mois et ses jours pris</source>
        <translation>本月及有安排的日子</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>正在播放</translation>
    </message>
    <message>
        <source>Nimbo+</source>
        <translation>Nimbo+</translation>
    </message>
    <message>
        <source>Scènes et palettes du bureau</source>
        <translation>桌面场景与调色板</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备忘录</translation>
    </message>
    <message>
        <source>Vos notes Apple</source>
        <translation>你的 Apple 备忘录</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Fichiers ouverts récemment</source>
        <translation>最近打开的文件</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>提醒事项</translation>
    </message>
    <message>
        <source>À faire aujourd&apos;hui</source>
        <translation>今日待办</translation>
    </message>
    <message>
        <source>Safari</source>
        <translation>Safari</translation>
    </message>
    <message>
        <source>Onglets ouverts</source>
        <translation>打开的标签页</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>置物架</translation>
    </message>
    <message>
        <source>Fichiers de passage</source>
        <translation>临时存放的文件</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>快捷指令</translation>
    </message>
    <message>
        <source>Lancer un raccourci</source>
        <translation>运行快捷指令</translation>
    </message>
    <message>
        <source>Moniteur</source>
        <translation>监视器</translation>
    </message>
    <message>
        <source>Processeur et mémoire</source>
        <translation>处理器与内存</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Réglages rapides</source>
        <translation>快捷设置</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>待办</translation>
    </message>
    <message>
        <source>Vos listes de tâches</source>
        <translation>你的任务列表</translation>
    </message>
    <message>
        <source>Pipette, capture, focus et bloc-notes</source>
        <translation>取色器、截图、专注和便笺</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>Votre ville</source>
        <translation>你的城市</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message>
        <source>Swap : aucun</source>
        <translation>交换空间：无</translation>
    </message>
    <message>
        <source>Swap : %@</source>
        <translation>交换空间：%@</translation>
    </message>
    <message>
        <source>%@ au plus chaud</source>
        <translation>最热处 %@</translation>
    </message>
    <message>
        <source>Pression normale</source>
        <translation>压力正常</translation>
    </message>
    <message>
        <source>Pression élevée</source>
        <translation>压力较高</translation>
    </message>
    <message>
        <source>Pression critique</source>
        <translation>压力严重</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Un peu élevée</source>
        <translation>略高</translation>
    </message>
    <message>
        <source>Élevée</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Critique</source>
        <translation>严重</translation>
    </message>
    <message>
        <source>En charge</source>
        <translation>正在充电</translation>
    </message>
    <message>
        <source>Chargée</source>
        <translation>已充满</translation>
    </message>
    <message>
        <source>Sur secteur</source>
        <translation>使用电源</translation>
    </message>
    <message>
        <source>Sur batterie</source>
        <translation>使用电池</translation>
    </message>
    <message>
        <source>Un seul capteur</source>
        <translation>一个传感器</translation>
    </message>
    <message>
        <source>%lld capteurs</source>
        <translation>%lld 个传感器</translation>
    </message>
    <message>
        <source>%@ sur %@</source>
        <translation>%@/%@</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
    <message>
        <source>%@ libres</source>
        <translation>可用 %@</translation>
    </message>
    <message>
        <source>Allumé depuis %@</source>
        <translation>已开机 %@</translation>
    </message>
    <message>
        <source>%@ tr/min</source>
        <translation>%@ 转/分</translation>
    </message>
    <message>
        <source>Ce système n&apos;offre pas d&apos;accès au contrôleur de gestion système.</source>
        <translation>此系统不提供对系统管理控制器的访问。</translation>
    </message>
</context>
<context>
    <name>MonitorActivityButton</name>
    <message>
        <source>Moniteur système</source>
        <translation>系统监视器</translation>
    </message>
</context>
<context>
    <name>MonitorCard</name>
    <message>
        <source>Mémoire</source>
        <translation>内存</translation>
    </message>
</context>
<context>
    <name>MonitorCoreBars</name>
    <message>
        <source>Cœurs</source>
        <translation>核心</translation>
    </message>
</context>
<context>
    <name>MonitorCoresBlock</name>
    <message>
        <source>Cœurs</source>
        <translation>核心</translation>
    </message>
    <message>
        <source>%lld de performance</source>
        <translation>%lld 个性能核心</translation>
    </message>
    <message>
        <source>%lld d&apos;efficacité</source>
        <translation>%lld 个能效核心</translation>
    </message>
</context>
<context>
    <name>MonitorHeader</name>
    <message>
        <source>Moniteur</source>
        <translation>监视器</translation>
    </message>
</context>
<context>
    <name>MonitorMemoryBlock</name>
    <message>
        <source>Mémoire</source>
        <translation>内存</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Câblée</source>
        <translation>联动</translation>
    </message>
    <message>
        <source>Compressée</source>
        <translation>已压缩</translation>
    </message>
    <message>
        <source>En cache</source>
        <translation>已缓存</translation>
    </message>
</context>
<context>
    <name>MonitorPercent</name>
    <message>
        <source>Processeur</source>
        <translation>处理器</translation>
    </message>
</context>
<context>
    <name>MonitorProcessorBlock</name>
    <message>
        <source>Processeur</source>
        <translation>处理器</translation>
    </message>
    <message>
        <source>Dernière minute</source>
        <translation>最近一分钟</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureBadge</name>
    <message>
        <source>Température du processeur</source>
        <translation>处理器温度</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureRow</name>
    <message>
        <source>en moyenne</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>État thermique du système</source>
        <translation>系统散热状态</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>Semaine %1</source>
        <translation>第 %1 周</translation>
    </message>
    <message>
        <source>Lu dans l&apos;agenda de cet ordinateur, seulement quand le mois est à l&apos;écran. Rien n&apos;en sort.</source>
        <translation>仅在月历显示时读取此电脑的日历。数据不会外传。</translation>
    </message>
    <message>
        <source>Le système ne laisse Zarn+ qu&apos;ajouter à l&apos;agenda : les points restent éteints.</source>
        <translation>系统只允许 Zarn+ 向日历添加内容：圆点保持熄灭。</translation>
    </message>
    <message>
        <source>Sans accès à l&apos;agenda, les points restent éteints. L&apos;accès se donne depuis la carte Agenda.</source>
        <translation>没有日历访问权限时，圆点保持熄灭。可在“日历”卡片中授权。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points sont ceux du dernier relevé.</source>
        <translation>日历服务没有响应：圆点来自上一次读取。</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points viendront quand il répondra.</source>
        <translation>日历服务没有响应：它响应后会显示圆点。</translation>
    </message>
</context>
<context>
    <name>MonthSettingsPage</name>
    <message>
        <source>Points des jours pris</source>
        <translation>有安排的日子显示圆点</translation>
    </message>
    <message>
        <source>Début de semaine</source>
        <translation>每周开始于</translation>
    </message>
    <message>
        <source>Ouvrir l&apos;Agenda</source>
        <translation>打开日历</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Connexion à %1…</source>
        <translation>正在连接 %1…</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>未安装 %1。</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter %1.</source>
        <translation>系统阻止 Zarn+ 控制 %1。</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 已关闭。</translation>
    </message>
    <message>
        <source>Rien en lecture.</source>
        <translation>没有正在播放的内容。</translation>
    </message>
    <message>
        <source>Utiliser %1</source>
        <translation>使用 %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>Le bus de session refuse les messages de Zarn+ à %1 : une règle de la configuration de D-Bus, ou %1 lui-même, les interdit.</source>
        <translation>会话总线拒绝了 Zarn+ 发给 %1 的消息：D-Bus 配置中的一条规则或 %1 本身禁止了这些消息。</translation>
    </message>
</context>
<context>
    <name>MusicCard</name>
    <message>
        <source>Rien en lecture.</source>
        <translation>没有正在播放的内容。</translation>
    </message>
</context>
<context>
    <name>MusicSourcePicker</name>
    <message>
        <source>Lecteur</source>
        <translation>播放器</translation>
    </message>
</context>
<context>
    <name>MusicSourceSwitch</name>
    <message>
        <source>Lecteur</source>
        <translation>播放器</translation>
    </message>
</context>
<context>
    <name>NewReminderField</name>
    <message>
        <source>Nouveau rappel…</source>
        <translation>新提醒事项…</translation>
    </message>
</context>
<context>
    <name>NimboPlus</name>
    <message>
        <source>Atmosphère</source>
        <translation>氛围</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>几何</translation>
    </message>
    <message>
        <source>Fluide</source>
        <translation>流体</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>Palette personnalisée</source>
        <translation>自定调色板</translation>
    </message>
    <message>
        <source>Allumer pour animer le bureau avec %1.</source>
        <translation>开启以用“%1”让桌面动起来。</translation>
    </message>
</context>
<context>
    <name>NimboPlusDetail</name>
    <message>
        <source>Nimbo+ n&apos;est pas installé</source>
        <translation>未安装 Nimbo+</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Nimbo+ est éteint</source>
        <translation>Nimbo+ 已关闭</translation>
    </message>
    <message>
        <source>Intensité</source>
        <translation>强度</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>速度</translation>
    </message>
</context>
<context>
    <name>NotchTimerView</name>
    <message>
        <source>Session Focus, %1 restantes</source>
        <translation>专注时段，剩余 %1</translation>
    </message>
</context>
<context>
    <name>NotchWingTarget</name>
    <message>
        <source>Session Focus en cours</source>
        <translation>专注时段进行中</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>正在播放</translation>
    </message>
    <message>
        <source>Ouvre le lecteur dans Zarn+</source>
        <translation>在 Zarn+ 中打开播放器</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>Nouvelle note</source>
        <translation>新建备忘录</translation>
    </message>
</context>
<context>
    <name>NotesDetail</name>
    <message>
        <source>Une idée, un numéro, une ligne à ne pas perdre…</source>
        <translation>一个想法、一个号码、一句不想丢的话…</translation>
    </message>
    <message>
        <source>Enregistré au fil de la frappe</source>
        <translation>输入时自动保存</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, en lecture seule</source>
        <translation>笔记过长：仅显示开头，只读</translation>
    </message>
    <message>
        <source>Collage coupé à %L1 caractères</source>
        <translation>粘贴内容已截断为 %L1 个字符</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, non synchronisée</source>
        <translation>笔记过长：仅显示开头，未同步</translation>
    </message>
    <message>
        <source>Note trop longue pour être synchronisée</source>
        <translation>笔记过长，无法同步</translation>
    </message>
    <message>
        <source>Note pleine : %L1 caractères au plus</source>
        <translation>便笺已满：最多 %L1 个字符</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Retour</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>PanelEdge</name>
    <message>
        <source>En bas</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>À gauche</source>
        <translation>左侧</translation>
    </message>
    <message>
        <source>À droite</source>
        <translation>右侧</translation>
    </message>
</context>
<context>
    <name>PanelSignInView</name>
    <message>
        <source>Connectez-vous</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable.</source>
        <translation>无法连接帐户服务。</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>帐户可在不同电脑间保留你的设置。</translation>
    </message>
    <message>
        <source>Utiliser Zarn+ sans compte</source>
        <translation>不使用帐户继续使用 Zarn+</translation>
    </message>
    <message>
        <source>Connexion…</source>
        <translation>正在登录…</translation>
    </message>
    <message>
        <source>Continuer avec Google</source>
        <translation>使用 Google 继续</translation>
    </message>
    <message>
        <source>ou</source>
        <translation>或</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>至少 6 个字符</translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>Rien n&apos;a été collé : l&apos;application qui a copié ne répond pas</source>
        <translation>未粘贴任何内容：复制内容的应用程序没有响应</translation>
    </message>
    <message>
        <source>Rien n&apos;a été collé : le texte copié est trop long</source>
        <translation>未粘贴任何内容：复制的文本太长</translation>
    </message>
</context>
<context>
    <name>PermissionProbe</name>
    <message>
        <source>Aucun carnet de contacts n&apos;est accessible ici.</source>
        <translation>这里无法访问任何通讯录。</translation>
    </message>
    <message>
        <source>Les comptes en ligne ne se règlent pas sur ce bureau.</source>
        <translation>此桌面不管理在线帐户。</translation>
    </message>
    <message>
        <source>Ce système ne permet pas de piloter vos applications.</source>
        <translation>此系统不允许控制你的应用。</translation>
    </message>
    <message>
        <source>Messages n&apos;est pas installé sur ce système.</source>
        <translation>此系统上未安装“信息”。</translation>
    </message>
    <message>
        <source>Aucun agenda n&apos;est accessible ici.</source>
        <translation>这里无法访问任何日历。</translation>
    </message>
    <message>
        <source>Aucune liste de rappels n&apos;est accessible ici.</source>
        <translation>这里无法访问任何提醒事项列表。</translation>
    </message>
    <message>
        <source>Le serveur X ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>X 服务器不向 Zarn+ 提供按键：信号灯无法跟随按键。</translation>
    </message>
    <message>
        <source>Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>此会话不向 Zarn+ 提供按键：信号灯无法跟随按键。</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Accordé.</source>
        <translation>已授权。</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>Permissions</name>
    <message>
        <source>Messages</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Musique</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>邮件</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备忘录</translation>
    </message>
</context>
<context>
    <name>PermissionsPage</name>
    <message>
        <source>Quelques autorisations</source>
        <translation>几项权限</translation>
    </message>
    <message>
        <source>Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n&apos;envoie rien nulle part. Tout ce qu&apos;il lit reste sur cet ordinateur.</source>
        <translation>现在一次性全部授权：Zarn+ 不会在你使用途中再次询问。不会向任何地方发送任何内容。它读取的一切都留在此电脑上。</translation>
    </message>
    <message>
        <source>Demande en cours…</source>
        <translation>正在请求…</translation>
    </message>
    <message>
        <source>Tout autoriser</source>
        <translation>全部允许</translation>
    </message>
</context>
<context>
    <name>PinButton</name>
    <message>
        <source>Détacher la barre</source>
        <translation>取消固定栏</translation>
    </message>
    <message>
        <source>Garder la barre ouverte</source>
        <translation>保持栏打开</translation>
    </message>
</context>
<context>
    <name>PlayButton</name>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>播放</translation>
    </message>
</context>
<context>
    <name>PlaybackButton</name>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>播放</translation>
    </message>
</context>
<context>
    <name>QuickActions</name>
    <message>
        <source>Envoyé à %@</source>
        <translation>已发送给 %@</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>系统阻止 Zarn+ 控制“信息”。</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>发送失败。</translation>
    </message>
    <message>
        <source>Copié</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>« %@ » copié</source>
        <translation>已复制“%@”</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>Tout est prêt</source>
        <translation>一切就绪</translation>
    </message>
    <message>
        <source>Alt + Espace</source>
        <translation>Alt + 空格</translation>
    </message>
    <message>
        <source>. Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.</source>
        <translation>。Zarn+ 驻留在通知区域，任务栏中没有图标。</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou frappez %1</source>
        <translation>将指针推向边缘，或按 %1</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord (%1 est pris par une autre application)</source>
        <translation>将指针推向屏幕边缘（%1 已被其他应用占用）</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou lancez « %1 » par un raccourci clavier du bureau</source>
        <translation>将指针推向边缘，或通过桌面的键盘快捷键运行“%1”</translation>
    </message>
</context>
<context>
    <name>RecentRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>在文件管理器中显示</translation>
    </message>
</context>
<context>
    <name>Recents</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨天</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>Plus tôt</source>
        <translation>更早</translation>
    </message>
</context>
<context>
    <name>RecentsDetail</name>
    <message>
        <source>Filtrer les récents</source>
        <translation>筛选最近使用</translation>
    </message>
    <message>
        <source>Lecture de l&apos;index…</source>
        <translation>正在读取索引…</translation>
    </message>
    <message>
        <source>Aucun fichier récent</source>
        <translation>没有最近的文件</translation>
    </message>
    <message>
        <source>Rien ne correspond</source>
        <translation>没有匹配项</translation>
    </message>
</context>
<context>
    <name>RecipientPicker</name>
    <message>
        <source>Envoyer à…</source>
        <translation>发送给…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Aucune conversation à proposer.</source>
        <translation>没有可推荐的对话。</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Marquer comme fait</source>
        <translation>标记为已完成</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>En retard</source>
        <translation>已逾期</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Sans date</source>
        <translation>无日期</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>以后</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>无标题</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>明天</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à vos rappels.</source>
        <translation>Zarn+ 只能向你的提醒事项添加内容。</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour les voir ici.</source>
        <translation>系统只给了它“仅添加”权限。改为“完全访问”即可在此查看。</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos rappels.</source>
        <translation>Zarn+ 无权访问你的提醒事项。</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>读取它们只为在此显示，别无他用。</translation>
    </message>
    <message>
        <source>En retard · %1</source>
        <translation>已逾期 · %1</translation>
    </message>
    <message>
        <source>Rappel non enregistré : aucune liste n&apos;accueille les nouveaux rappels.</source>
        <translation>提醒未保存：没有接收新提醒的列表。</translation>
    </message>
    <message>
        <source>Rappel non enregistré : la liste des nouveaux rappels ne répond pas.</source>
        <translation>提醒未保存：新提醒所在的列表没有响应。</translation>
    </message>
    <message>
        <source>Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés.</source>
        <translation>部分提醒列表没有响应：仍显示上次读取的提醒。</translation>
    </message>
    <message>
        <source>Pas marqué comme fait, sa liste ne répond pas : %1</source>
        <translation>未标记为完成，其列表没有响应：%1</translation>
    </message>
    <message>
        <source>La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l&apos;enregistrer.</source>
        <translation>新提醒事项所在的列表没有响应：如果它最终保存了这条提醒，它就会出现。</translation>
    </message>
</context>
<context>
    <name>RemindersDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Rien à faire. Profitez-en.</source>
        <translation>无事可做。好好享受。</translation>
    </message>
    <message>
        <source>Les listes de rappels ne répondent pas.</source>
        <translation>提醒列表没有响应。</translation>
    </message>
    <message>
        <source>Elles seront lues de nouveau dès qu&apos;elles répondront.</source>
        <translation>它们一旦响应就会重新读取。</translation>
    </message>
</context>
<context>
    <name>Safari</name>
    <message>
        <source>Ajouté à la liste de lecture</source>
        <translation>已添加到阅读列表</translation>
    </message>
    <message>
        <source>Lecture seule : la session que %1 a enregistrée %2.</source>
        <translation>只读：%1 于%2保存的会话。</translation>
    </message>
</context>
<context>
    <name>SafariDetail</name>
    <message>
        <source>Ouvrez-le pour retrouver vos onglets ici.</source>
        <translation>打开它即可在此查看你的标签页。</translation>
    </message>
    <message>
        <source>Aucun onglet</source>
        <translation>没有标签页</translation>
    </message>
    <message>
        <source>Filtrer les onglets</source>
        <translation>筛选标签页</translation>
    </message>
    <message>
        <source>Aucun onglet ne correspond.</source>
        <translation>没有匹配的标签页。</translation>
    </message>
    <message>
        <source>%1 est fermé</source>
        <translation>%1 已关闭</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>Navigateur introuvable</source>
        <translation>找不到浏览器</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a trouvé ni Firefox ni un navigateur de la famille Chromium sur cet ordinateur.</source>
        <translation>Zarn+ 在这台电脑上既没有找到 Firefox，也没有找到 Chromium 系浏览器。</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ est nécessaire</source>
        <translation>需要 Zarn+ 扩展</translation>
    </message>
    <message>
        <source>Onglets illisibles</source>
        <translation>无法读取标签页</translation>
    </message>
    <message>
        <source>%1 est ouvert, mais sans page.</source>
        <translation>%1 已打开，但没有页面。</translation>
    </message>
</context>
<context>
    <name>SafariTabRow</name>
    <message>
        <source>Fermer l&apos;onglet</source>
        <translation>关闭标签页</translation>
    </message>
</context>
<context>
    <name>ScreenCapture</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l&apos;écran dans cette session Wayland.</source>
        <translation>没有桌面门户响应：Zarn+ 无法在此 Wayland 会话中截取屏幕。</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas capturer l&apos;écran : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>此桌面的门户无法截取屏幕：Zarn+ 无法在此 Wayland 会话中截图。</translation>
    </message>
</context>
<context>
    <name>ScriptEngine</name>
    <message>
        <source>Le script n&apos;a rendu ni résultat ni erreur.</source>
        <translation>脚本既没有返回结果也没有返回错误。</translation>
    </message>
    <message>
        <source>Ce bureau ne permet pas de piloter d&apos;autres applications.</source>
        <translation>此桌面无法控制其他应用。</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copié</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>置物架</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>文件夹</translation>
    </message>
</context>
<context>
    <name>SearchLoupe</name>
    <message>
        <source>Chercher</source>
        <translation>搜索</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Rien ne correspond à « %1 »</source>
        <translation>没有与“%1”匹配的内容</translation>
    </message>
    <message>
        <source>Zarn+ cherche dans ce que vous avez copié, déposé et reçu.</source>
        <translation>Zarn+ 会搜索你复制、放下和收到的内容。</translation>
    </message>
</context>
<context>
    <name>SessionPasswordWindow</name>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Zarn+ veut %1.</source>
        <translation>Zarn+ 想要%1。</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>ShareActions</name>
    <message>
        <source>Copier</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Envoyer à…</source>
        <translation>发送给…</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source>^[%lld fichier](inflect: true)</source>
        <translation>
            <numerusform>%lld 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>文件夹</translation>
    </message>
</context>
<context>
    <name>ShelfCard</name>
    <message>
        <source>Dépôt</source>
        <translation>置物架</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>松开以放下</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>将文件拖到这里</translation>
    </message>
    <message>
        <source>Glissez ici</source>
        <translation>拖到这里</translation>
    </message>
</context>
<context>
    <name>ShelfDetail</name>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>松开以放下</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>将文件拖到这里</translation>
    </message>
    <message>
        <source>Ils restent à portée, même après un redémarrage, sans être copiés.
Glissez-les hors de Zarn+ pour les reprendre.</source>
        <translation>它们会一直留在手边，重启后也在，且不会被复制。
将它们拖出 Zarn+ 即可取回。</translation>
    </message>
    <message>
        <source>Vider</source>
        <translation>清空</translation>
    </message>
</context>
<context>
    <name>ShelfRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Retirer du dépôt</source>
        <translation>从置物架移除</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Double-clic : ouvrir dans Raccourcis</source>
        <translation>双击：在快捷指令中打开</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>从个人收藏中移除</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>添加到个人收藏</translation>
    </message>
    <message>
        <source>Lancer</source>
        <translation>运行</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Raccourcis est introuvable</source>
        <translation>找不到快捷指令</translation>
    </message>
    <message>
        <source>« %@ » ne répond pas</source>
        <translation>“%@”没有响应</translation>
    </message>
    <message>
        <source>« %@ » a échoué</source>
        <translation>“%@”运行失败</translation>
    </message>
    <message>
        <source>Raccourci terminé</source>
        <translation>快捷指令已完成</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>没有与“%@”匹配的内容</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Chercher un raccourci</source>
        <translation>搜索快捷指令</translation>
    </message>
    <message>
        <source>Aucun raccourci</source>
        <translation>没有快捷指令</translation>
    </message>
    <message>
        <source>Ouvrir Raccourcis</source>
        <translation>打开快捷指令</translation>
    </message>
    <message>
        <source>Favoris</source>
        <translation>个人收藏</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>Compte Zarn+</source>
        <translation>Zarn+ 帐户</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>帐户可在不同电脑间保留你的设置。</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>you@example.com</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>至少 6 个字符</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>创建帐户</translation>
    </message>
</context>
<context>
    <name>SignalLamp</name>
    <message>
        <source>En sommeil</source>
        <translation>休眠中</translation>
    </message>
    <message>
        <source>Clavier confisqué</source>
        <translation>键盘被占用</translation>
    </message>
    <message>
        <source>La frappe éclaire</source>
        <translation>打字即亮</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Le phare a besoin de l&apos;autorisation « Surveillance de l&apos;entrée ».</source>
        <translation>信号灯需要“输入监控”权限。</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Le serveur X refuse l&apos;écoute du clavier à Zarn+ : la surveillance de l&apos;entrée n&apos;est pas accordée.</source>
        <translation>X 服务器拒绝 Zarn+ 监听键盘：未授予输入监控权限。</translation>
    </message>
    <message>
        <source>Autorisation accordée : le système l&apos;applique au prochain lancement de Zarn+.</source>
        <translation>已授权：系统会在 Zarn+ 下次启动时生效。</translation>
    </message>
    <message>
        <source>Relancer</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante.</source>
        <translation>此电脑上没有找到指示灯：键盘没有指示灯，或为远程会话。</translation>
    </message>
    <message>
        <source>Prêt : la LED répond à chaque touche.</source>
        <translation>就绪：每次按键 LED 都会响应。</translation>
    </message>
    <message>
        <source>Aucun témoin ni bord à faire battre.</source>
        <translation>没有可闪烁的指示灯或边缘。</translation>
    </message>
    <message>
        <source>Les claviers refusent Zarn+ : il faut pouvoir écrire dans /dev/input (groupe « input »), puis rouvrir la session.</source>
        <translation>键盘拒绝了 Zarn+：需要对 /dev/input 有写权限（“input”组），然后重新登录会话。</translation>
    </message>
    <message>
        <source>Aucun clavier à témoin Verr. Maj. n&apos;est accessible.</source>
        <translation>没有可访问的带大写锁定指示灯的键盘。</translation>
    </message>
</context>
<context>
    <name>SignalsDetail</name>
    <message>
        <source>Un éclat du témoin Verr. Maj. à chaque touche frappée. Zarn+ ne lit pas ce que vous tapez : le signal qu&apos;il reçoit ne porte aucun caractère.</source>
        <translation>每按一次键，大写锁定指示灯就闪一下。Zarn+ 不会读取你输入的内容：它收到的信号不含任何字符。</translation>
    </message>
</context>
<context>
    <name>SignedInView</name>
    <message>
        <source>Se déconnecter</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>立即同步</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés déverrouillé : la session ne sera pas gardée après la fermeture de Zarn+.</source>
        <translation>没有已解锁的密钥环：退出 Zarn+ 后不会保留此次登录。</translation>
    </message>
</context>
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>就在屏幕边缘。</translation>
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
        <translation>Zarn+ 所在的边缘</translation>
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
        <translation>需在“设置”中允许</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>重启后 Zarn+ 会自动回来</translation>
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
        <source>Téléchargement en cours · elle s&apos;installera aussitôt</source>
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
        <translation>Zarn+ 将重新启动</translation>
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
        <source>Le premier essai n&apos;a pas abouti</source>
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
    <message>
        <source> · une mise à jour attend</source>
        <translation> · 有更新等待安装</translation>
    </message>
    <message>
        <source>Le curseur contre le bord bas · Alt+Espace est pris par une autre application</source>
        <translation>将指针推向底部边缘 · Alt+空格已被其他应用占用</translation>
    </message>
</context>
<context>
    <name>Supabase</name>
    <message>
        <source>Adresse invalide</source>
        <translation>地址无效</translation>
    </message>
    <message>
        <source>Réponse inattendue</source>
        <translation>意外的响应</translation>
    </message>
    <message>
        <source>Erreur %1</source>
        <translation>错误 %1</translation>
    </message>
    <message>
        <source>La connexion %1 n&apos;est pas activée sur le service</source>
        <translation>该服务未启用 %1 登录</translation>
    </message>
    <message>
        <source>E-mail ou mot de passe incorrect</source>
        <translation>电子邮件或密码不正确</translation>
    </message>
    <message>
        <source>Un compte existe déjà avec cet e-mail</source>
        <translation>此电子邮件已有帐户</translation>
    </message>
    <message>
        <source>Pas de connexion</source>
        <translation>无网络连接</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable</source>
        <translation>无法连接帐户服务</translation>
    </message>
    <message>
        <source>Vérifiez votre boîte mail pour confirmer le compte</source>
        <translation>请查看邮箱以确认帐户</translation>
    </message>
    <message>
        <source>Date illisible : %1</source>
        <translation>无法读取的日期：%1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans un moment</source>
        <translation>尝试次数过多：请稍后再试</translation>
    </message>
    <message>
        <source>Le service de comptes est momentanément indisponible</source>
        <translation>账户服务暂时不可用</translation>
    </message>
    <message>
        <source>Mot de passe refusé : de 6 caractères à 72 octets</source>
        <translation>密码被拒绝：需 6 个字符至 72 字节</translation>
    </message>
    <message>
        <source>Adresse e-mail invalide</source>
        <translation>电子邮件地址无效</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 小时</translation>
    </message>
    <message>
        <source>Trop de comptes créés depuis cette adresse : réessayez dans %1</source>
        <translation>此地址创建的帐户过多：请在 %1 后重试</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans %1</source>
        <translation>尝试次数过多：请在 %1 后重试</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>%lld min</source>
        <translation>%lld 分钟</translation>
    </message>
    <message>
        <source>%lld h %lld min</source>
        <translation>%lld 小时 %lld 分钟</translation>
    </message>
    <message>
        <source>%lld j %lld h</source>
        <translation>%lld 天 %lld 小时</translation>
    </message>
    <message>
        <source>NetworkManager est absent : Zarn+ ne peut pas piloter le Wi-Fi.</source>
        <translation>缺少 NetworkManager：Zarn+ 无法控制 Wi-Fi。</translation>
    </message>
    <message>
        <source>logind est absent : Zarn+ ne peut pas verrouiller la session.</source>
        <translation>缺少 logind：Zarn+ 无法锁定会话。</translation>
    </message>
    <message>
        <source>Aucun serveur X : Zarn+ ne peut pas montrer le bureau.</source>
        <translation>没有 X 服务器：Zarn+ 无法显示桌面。</translation>
    </message>
    <message>
        <source>Le gestionnaire de fenêtres ne sait pas montrer le bureau.</source>
        <translation>窗口管理器无法显示桌面。</translation>
    </message>
    <message>
        <source>La session n&apos;a pas été verrouillée : logind a refusé ou n&apos;a pas répondu.</source>
        <translation>会话未锁定：logind 拒绝或没有响应。</translation>
    </message>
    <message>
        <source>Aucun appareil Wi-Fi trouvé.</source>
        <translation>未找到 Wi-Fi 设备。</translation>
    </message>
    <message>
        <source>Aucun serveur de son ne répond : Zarn+ ne peut pas régler le volume.</source>
        <translation>没有声音服务器响应：Zarn+ 无法调节音量。</translation>
    </message>
</context>
<context>
    <name>SystemTile</name>
    <message>
        <source>activé</source>
        <translation>已开启</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>已关闭</translation>
    </message>
</context>
<context>
    <name>SystemView</name>
    <message>
        <source>Corbeille vidée</source>
        <translation>废纸篓已清倒</translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>深色模式</translation>
    </message>
    <message>
        <source>Wi‑Fi</source>
        <translation>Wi‑Fi</translation>
    </message>
    <message>
        <source>Sourdine</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Verrouiller</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Bureau</source>
        <translation>桌面</translation>
    </message>
</context>
<context>
    <name>ThinSlider</name>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
</context>
<context>
    <name>ThreadView</name>
    <message>
        <source>Retour</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>TodoCard</name>
    <message>
        <source>Tout est fait</source>
        <translation>全部完成</translation>
    </message>
    <message>
        <source>Ajouter une tâche</source>
        <translation>添加任务</translation>
    </message>
    <message>
        <source>Ajouter une première tâche</source>
        <translation>添加第一个任务</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Marquer comme à faire</source>
        <translation>标记为待办</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>标记为已完成</translation>
    </message>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>Non enregistré</source>
        <translation>未保存</translation>
    </message>
</context>
<context>
    <name>TodoCardRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>标记为待办</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>标记为已完成</translation>
    </message>
</context>
<context>
    <name>TodoComposer</name>
    <message>
        <source>Ajouter une tâche…</source>
        <translation>添加任务…</translation>
    </message>
    <message>
        <source>Collage trop long : %L1 lignes gardées</source>
        <translation>粘贴内容过长：保留了 %L1 行</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>其中有 %n 个任务。</numerusform>
        </translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>删除“%1”？</translation>
    </message>
    <message>
        <source>Elle est vide.</source>
        <translation>它是空的。</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>TodoDocument</name>
    <message>
        <source>Tâches</source>
        <translation>任务</translation>
    </message>
</context>
<context>
    <name>TodoDueTag</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>明天</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨天</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Renommer</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Supprimer…</source>
        <translation>删除…</translation>
    </message>
</context>
<context>
    <name>TodoListRow</name>
    <message>
        <source>Nom de la liste</source>
        <translation>列表名称</translation>
    </message>
    <message>
        <source>Options de la liste</source>
        <translation>列表选项</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>Listes</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>Nouvelle liste</source>
        <translation>新建列表</translation>
    </message>
    <message>
        <source>Nom de la liste</source>
        <translation>列表名称</translation>
    </message>
    <message>
        <source>Rien à faire pour l&apos;instant.</source>
        <translation>暂时无事可做。</translation>
    </message>
    <message>
        <source>Notez une tâche dans le champ du haut.</source>
        <translation>在顶部栏中记下一个任务。</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Effacer les terminées</source>
        <translation>清除已完成</translation>
    </message>
    <message>
        <source>Tout est fait</source>
        <translation>全部完成</translation>
    </message>
    <message>
        <source>Chargement de la liste…</source>
        <translation>正在载入列表…</translation>
    </message>
    <message>
        <source>La liste ne peut pas être enregistrée : %1. Vos modifications restent ici et seront enregistrées dès que possible.</source>
        <translation>无法保存列表：%1。你的更改会保留在这里，并会尽快保存。</translation>
    </message>
    <message>
        <source>Une copie de vos tâches est gardée dans %1</source>
        <translation>你的任务副本保存在 %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Masquer cet avis</source>
        <translation>隐藏此提示</translation>
    </message>
    <message>
        <source>Zarn+ est resté ouvert : vos tâches ne peuvent être enregistrées nulle part (%1). Faites de la place sur le disque avant de quitter, sinon elles seront perdues.</source>
        <translation>Zarn+ 仍保持打开：您的任务无法保存到任何位置（%1）。请在退出前释放磁盘空间，否则它们将会丢失。</translation>
    </message>
    <message>
        <source>La copie %1 ne peut pas être lue.</source>
        <translation>无法读取副本 %1。</translation>
    </message>
    <message>
        <source>Récupérer</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Remettre dans la liste les tâches de cette copie</source>
        <translation>将此副本中的任务放回列表</translation>
    </message>
</context>
<context>
    <name>TodoQuickDue</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>明天</translation>
    </message>
    <message>
        <source>Semaine prochaine</source>
        <translation>下周</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>TodoStarButton</name>
    <message>
        <source>Retirer l&apos;étoile</source>
        <translation>移除星标</translation>
    </message>
    <message>
        <source>Marquer comme importante</source>
        <translation>标记为重要</translation>
    </message>
</context>
<context>
    <name>TodoStore</name>
    <message>
        <source>Tâche supprimée</source>
        <translation>任务已删除</translation>
    </message>
    <message>
        <source>Terminées effacées</source>
        <translation>已清除已完成项</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>已删除“%1”</translation>
    </message>
</context>
<context>
    <name>TodoTaskRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>标记为待办</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>标记为已完成</translation>
    </message>
    <message>
        <source>Supprimer la tâche</source>
        <translation>删除任务</translation>
    </message>
    <message>
        <source>Titre de la tâche</source>
        <translation>任务标题</translation>
    </message>
    <message>
        <source>Ajouter une note…</source>
        <translation>添加备注…</translation>
    </message>
</context>
<context>
    <name>TodoUndoToast</name>
    <message>
        <source>Annuler</source>
        <comment>todo.undo</comment>
        <extracomment>todo.undo</extracomment>
        <translation>撤销</translation>
    </message>
</context>
<context>
    <name>ToolStrip</name>
    <message>
        <source>Prélever une couleur à l&apos;écran</source>
        <translation>从屏幕取色</translation>
    </message>
    <message>
        <source>Capturer une zone de l&apos;écran vers le Dépôt</source>
        <translation>截取屏幕区域到置物架</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Passer la barre en haut</source>
        <translation>将栏移到顶部</translation>
    </message>
    <message>
        <source>Passer la barre en bas</source>
        <translation>将栏移到底部</translation>
    </message>
    <message>
        <source>Notes · %1</source>
        <translation>便笺 · %1</translation>
    </message>
    <message>
        <source>Bloc-notes</source>
        <translation>便笺</translation>
    </message>
    <message>
        <source>Terminer la réorganisation</source>
        <translation>完成重新排列</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil</source>
        <translation>重新排列主页</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>专注</translation>
    </message>
    <message>
        <source>en pause</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <source>Allumer le phare · la LED clignote quand vous tapez</source>
        <translation>开启信号灯 · 打字时 LED 闪烁</translation>
    </message>
    <message>
        <source>Le phare attend une autorisation · voir ce qui manque</source>
        <translation>信号灯正在等待权限 · 查看缺少什么</translation>
    </message>
    <message>
        <source>Éteindre le phare</source>
        <translation>关闭信号灯</translation>
    </message>
    <message>
        <source>Note copiée</source>
        <translation>便笺已复制</translation>
    </message>
    <message>
        <source>%1 copié</source>
        <translation>已复制 %1</translation>
    </message>
    <message>
        <source>Capture déposée</source>
        <translation>截图已放下</translation>
    </message>
</context>
<context>
    <name>TrashTile</name>
    <message>
        <source>Confirmer le vidage de la corbeille</source>
        <translation>确认清倒废纸篓</translation>
    </message>
    <message>
        <source>Vider la corbeille</source>
        <translation>清倒废纸篓</translation>
    </message>
    <message>
        <source>vide</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Corbeille vidée</source>
        <translation>废纸篓已清倒</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>废纸篓</translation>
    </message>
    <message>
        <source>%1 dedans</source>
        <translation>内有 %1</translation>
    </message>
</context>
<context>
    <name>UniversalSearchField</name>
    <message>
        <source>Chercher</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+空格</translation>
    </message>
    <message>
        <source>Fermer la recherche</source>
        <translation>关闭搜索</translation>
    </message>
</context>
<context>
    <name>UnreadBadge</name>
    <message>
        <source>%1 messages non lus</source>
        <translation>%1 条未读信息</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <source>Ouvrir la page de téléchargement</source>
        <translation>打开下载页面</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>好</translation>
    </message>
</context>
<context>
    <name>UpdateCheckWindow</name>
    <message>
        <source>Recherche de mises à jour…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message>
        <source>Zarn+ est à jour.</source>
        <translation>Zarn+ 已是最新版本。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Zarn+ %1 est disponible.</source>
        <translation>Zarn+ %1 可用。</translation>
    </message>
    <message>
        <source>Elle s&apos;installe depuis la page de téléchargement.</source>
        <translation>请从下载页面安装。</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour ne répond pas.</source>
        <translation>更新服务器没有响应。</translation>
    </message>
    <message>
        <source>La liste des mises à jour est illisible.</source>
        <translation>无法读取更新列表。</translation>
    </message>
    <message>
        <source>Les mises à jour s&apos;installent depuis la page de téléchargement.</source>
        <translation>更新需从下载页面安装。</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour n&apos;a pas donné la liste.</source>
        <translation>更新服务器没有提供列表。</translation>
    </message>
</context>
<context>
    <name>UpdateNotchBadge</name>
    <message>
        <source>Une mise à jour attend</source>
        <translation>有更新等待安装</translation>
    </message>
</context>
<context>
    <name>UpdatePill</name>
    <message>
        <source>Mise à jour %1 disponible</source>
        <translation>更新 %1 可用</translation>
    </message>
</context>
<context>
    <name>VolumeSlider</name>
    <message>
        <source>Couper le son</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Rendre le son</source>
        <translation>取消静音</translation>
    </message>
</context>
<context>
    <name>Weather</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Ciel dégagé</source>
        <translation>晴朗</translation>
    </message>
    <message>
        <source>Plutôt dégagé</source>
        <translation>大致晴朗</translation>
    </message>
    <message>
        <source>Éclaircies</source>
        <translation>晴间多云</translation>
    </message>
    <message>
        <source>Couvert</source>
        <translation>阴天</translation>
    </message>
    <message>
        <source>Brouillard</source>
        <translation>雾</translation>
    </message>
    <message>
        <source>Bruine</source>
        <translation>毛毛雨</translation>
    </message>
    <message>
        <source>Bruine verglaçante</source>
        <translation>冻毛毛雨</translation>
    </message>
    <message>
        <source>Pluie</source>
        <translation>雨</translation>
    </message>
    <message>
        <source>Forte pluie</source>
        <translation>大雨</translation>
    </message>
    <message>
        <source>Pluie verglaçante</source>
        <translation>冻雨</translation>
    </message>
    <message>
        <source>Neige</source>
        <translation>雪</translation>
    </message>
    <message>
        <source>Forte neige</source>
        <translation>大雪</translation>
    </message>
    <message>
        <source>Averses</source>
        <translation>阵雨</translation>
    </message>
    <message>
        <source>Fortes averses</source>
        <translation>强阵雨</translation>
    </message>
    <message>
        <source>Averses de neige</source>
        <translation>阵雪</translation>
    </message>
    <message>
        <source>Orage</source>
        <translation>雷暴</translation>
    </message>
    <message>
        <source>Orage et grêle</source>
        <translation>雷暴伴有冰雹</translation>
    </message>
    <message>
        <source>Temps inconnu</source>
        <translation>天气未知</translation>
    </message>
    <message>
        <source>Hors ligne : la météo reviendra avec le réseau.</source>
        <translation>离线：网络恢复后天气会回来。</translation>
    </message>
    <message>
        <source>Le service météo ne répond pas pour l&apos;instant.</source>
        <translation>天气服务暂时没有响应。</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>天气</translation>
    </message>
    <message>
        <source>À jour à %@ · Open-Meteo</source>
        <translation>%@ 更新 · Open-Meteo</translation>
    </message>
    <message>
        <source>Tapez le nom d&apos;une autre ville.</source>
        <translation>输入另一个城市的名称。</translation>
    </message>
    <message>
        <source>Tapez le nom de votre ville.</source>
        <translation>输入你所在城市的名称。</translation>
    </message>
    <message>
        <source>Recherche…</source>
        <translation>正在搜索…</translation>
    </message>
    <message>
        <source>Aucune ville de ce nom.</source>
        <translation>没有这个名称的城市。</translation>
    </message>
</context>
<context>
    <name>WeatherCard</name>
    <message>
        <source>Le temps d&apos;une ville, d&apos;un coup d&apos;œil.</source>
        <translation>城市天气，一目了然。</translation>
    </message>
    <message>
        <source>Choisir une ville</source>
        <translation>选择城市</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>正在读取…</translation>
    </message>
</context>
<context>
    <name>WeatherCityButton</name>
    <message>
        <source>Changer de ville</source>
        <translation>更换城市</translation>
    </message>
</context>
<context>
    <name>WeatherCityPicker</name>
    <message>
        <source>Chercher une ville…</source>
        <translation>搜索城市…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Aucune localisation : Zarn+ ne connaît que la ville que vous tapez. Données Open-Meteo.</source>
        <translation>不使用定位：Zarn+ 只知道你输入的城市。数据来自 Open-Meteo。</translation>
    </message>
</context>
<context>
    <name>WeatherPage</name>
    <message>
        <source>Lecture de la météo…</source>
        <translation>正在读取天气…</translation>
    </message>
    <message>
        <source>Zarn+ réessaiera quand vous rouvrirez le panneau, dans deux minutes au plus tôt.</source>
        <translation>你重新打开面板时 Zarn+ 会再试，最早在两分钟后。</translation>
    </message>
    <message>
        <source>Changer de ville</source>
        <translation>更换城市</translation>
    </message>
</context>
<context>
    <name>WebBrowsers</name>
    <message>
        <source>Le fichier de session de Firefox est endommagé.</source>
        <translation>Firefox 的会话文件已损坏。</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une session de Firefox.</source>
        <translation>此文件不是 Firefox 会话。</translation>
    </message>
    <message>
        <source>La session de Firefox est trop grande pour être lue.</source>
        <translation>Firefox 的会话太大，无法读取。</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas encore enregistré sa session.</source>
        <translation>Firefox 尚未保存其会话。</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ a donné une réponse illisible.</source>
        <translation>Zarn+ 扩展返回了无法读取的回复。</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas de liste de lecture.</source>
        <translation>Firefox 没有阅读清单。</translation>
    </message>
    <message>
        <source>La page n&apos;a pas été ajoutée à la liste de lecture.</source>
        <translation>该页面未添加到阅读清单。</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ donne les onglets en direct, les active et les ferme. Dans Firefox : about:addons › Installer un module depuis un fichier › %1. Pour tous les utilisateurs : une règle « Extensions » dans %2.</source>
        <translation>Zarn+ 扩展可实时提供标签页，并能将其切换到前台或关闭。在 Firefox 中：about:addons › 从文件安装附加组件 › %1。为所有用户安装：在 %2 中添加“Extensions”策略。</translation>
    </message>
    <message>
        <source>%1 ne montre ses onglets qu&apos;à l&apos;extension Zarn+. Dans %1 : chrome://extensions › Mode développeur › Charger l&apos;extension non empaquetée › %2. Pour tous les utilisateurs : une règle « ExtensionInstallForcelist » dans %3.</source>
        <translation>%1 只向 Zarn+ 扩展提供其标签页。在 %1 中：chrome://extensions › 开发者模式 › 加载已解压的扩展程序 › %2。为所有用户安装：在 %3 中添加“ExtensionInstallForcelist”策略。</translation>
    </message>
    <message>
        <source>L&apos;onglet n&apos;a pas pu être atteint.</source>
        <translation>无法访问该标签页。</translation>
    </message>
    <message>
        <source>Sans l&apos;extension Zarn+, %1 ne laisse pas Zarn+ agir sur ses onglets.</source>
        <translation>没有 Zarn+ 扩展，%1 不允许 Zarn+ 操作其标签页。</translation>
    </message>
</context>
<context>
    <name>WhatItIsPage</name>
    <message>
        <source>Musique</source>
        <translation>音乐</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>日历</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>邮件</translation>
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
        <translation>提醒事项</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>最近使用</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>联系人</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>快捷指令</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备忘录</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>词典</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>剪贴板</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>就在屏幕边缘。</translation>
    </message>
    <message>
        <source>Votre musique, vos messages, votre agenda et votre bureau :
tout ce qu&apos;on va chercher dix fois par jour,
sans quitter des yeux ce qu&apos;on fait.</source>
        <translation>你的音乐、信息、日历和桌面：
那些每天要找十次的东西，
无需把目光从手头的事上移开。</translation>
    </message>
    <message>
        <source>Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n&apos;en sort jamais.</source>
        <translation>Zarn+ 在此电脑上读取的内容（信息、日历、剪贴板）绝不外传。</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryPanel</name>
    <message>
        <source>Choisir une carte</source>
        <translation>选择卡片</translation>
    </message>
    <message>
        <source>Grande place</source>
        <translation>大位置</translation>
    </message>
    <message>
        <source>Petite place</source>
        <translation>小位置</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryRow</name>
    <message>
        <source>Remettre %1</source>
        <translation>放回%1</translation>
    </message>
    <message>
        <source>Poser %1</source>
        <translation>放置%1</translation>
    </message>
</context>
<context>
    <name>WorldClockSettingsPage</name>
    <message>
        <source>Vos horloges · deux ou trois</source>
        <translation>你的时钟 · 两到三个</translation>
    </message>
    <message>
        <source>Mise à jour chaque minute, panneau ouvert seulement.</source>
        <translation>每分钟更新，仅在面板打开时。</translation>
    </message>
    <message>
        <source>Ajouter une ville</source>
        <translation>添加城市</translation>
    </message>
    <message>
        <source>Tokyo, Lima, Oslo…</source>
        <translation>东京、利马、奥斯陆…</translation>
    </message>
</context>
<context>
    <name>ZarnSwitch</name>
    <message>
        <source>activé</source>
        <translation>已开启</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>已关闭</translation>
    </message>
</context>
<context>
    <name>zarn::AppcastUpdater</name>
    <message>
        <source>Aucun flux de mises à jour n&apos;est configuré.</source>
        <translation>未配置更新源。</translation>
    </message>
    <message>
        <source>le serveur a répondu %1</source>
        <translation>服务器返回 %1</translation>
    </message>
    <message>
        <source>la liste dépasse %L1 octets</source>
        <translation>列表超过 %L1 字节</translation>
    </message>
    <message>
        <source>aucune réponse en %1 s</source>
        <translation>%1 秒内没有响应</translation>
    </message>
</context>
<context>
    <name>zarn::ContactsModule</name>
    <message>
        <source>Appeler</source>
        <translation>呼叫</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Écrire un e-mail</source>
        <translation>写邮件</translation>
    </message>
    <message>
        <source>Appeler %1</source>
        <translation>呼叫 %1</translation>
    </message>
    <message>
        <source>FaceTime audio %1</source>
        <translation>FaceTime 语音 %1</translation>
    </message>
    <message>
        <source>Copier %1</source>
        <translation>复制 %1</translation>
    </message>
    <message>
        <source>Écrire à %1</source>
        <translation>写信给 %1</translation>
    </message>
    <message>
        <source>Ouvrir dans Contacts</source>
        <translation>在通讯录中打开</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos contacts.</source>
        <translation>Zarn+ 无权访问你的联系人。</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>读取它们只为在此显示，别无他用。</translation>
    </message>
    <message>
        <source>Lecture du carnet…</source>
        <translation>正在读取通讯录…</translation>
    </message>
    <message>
        <source>Personne à ce nom.</source>
        <translation>没有这个名字的人。</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu.</source>
        <translation>无法读取通讯录。</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu : voici les derniers contacts lus.</source>
        <translation>无法读取通讯录：以下是上次读取的联系人。</translation>
    </message>
</context>
<context>
    <name>zarn::HomeColors</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>就在屏幕边缘。</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingFlow</name>
    <message>
        <source>Dans la fenêtre qui s&apos;ouvre : retirez Zarn+ s&apos;il y figure déjà, puis glissez-y l&apos;application révélée dans le gestionnaire de fichiers.</source>
        <translation>在打开的窗口中：如果已列有 Zarn+，先将其移除，然后把文件管理器中显示的应用拖进去。</translation>
    </message>
    <message>
        <source>Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s&apos;ouvre.</source>
        <translation>系统已回答过这个问题：请在打开的面板中勾选 Zarn+。</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingWindowController</name>
    <message>
        <source>Bienvenue dans Zarn+</source>
        <translation>欢迎使用 Zarn+</translation>
    </message>
</context>
<context>
    <name>zarn::PermissionCenter</name>
    <message>
        <source>Refusé pour %1.</source>
        <translation>%1 已拒绝。</translation>
    </message>
    <message>
        <source>Pour piloter %1 sans quitter des yeux ce que vous faites.</source>
        <translation>无需移开视线即可控制 %1。</translation>
    </message>
    <message>
        <source>Contrôler vos applications</source>
        <translation>控制你的应用</translation>
    </message>
    <message>
        <source>Accéder aux contacts</source>
        <translation>访问联系人</translation>
    </message>
    <message>
        <source>Pour afficher les noms de vos correspondants plutôt que leurs numéros.</source>
        <translation>显示联系人的姓名而不是号码。</translation>
    </message>
    <message>
        <source>Voir votre agenda</source>
        <translation>查看你的日历</translation>
    </message>
    <message>
        <source>Pour afficher vos rendez-vous du jour et le lien de la réunion en cours.</source>
        <translation>显示今天的日程和当前会议的链接。</translation>
    </message>
    <message>
        <source>Voir vos rappels</source>
        <translation>查看你的提醒事项</translation>
    </message>
    <message>
        <source>Pour afficher vos rappels du jour et en cocher sans ouvrir Rappels.</source>
        <translation>显示今天的提醒事项，无需打开“提醒事项”即可勾选。</translation>
    </message>
    <message>
        <source>Voir la frappe, pour le phare</source>
        <translation>监测打字，用于信号灯</translation>
    </message>
    <message>
        <source>Pour que la LED du clavier puisse clignoter à chaque touche. Zarn+ ne lit jamais ce que vous tapez : le signal ne porte aucun caractère.</source>
        <translation>让键盘 LED 随每次按键闪烁。Zarn+ 从不读取你输入的内容：信号不含任何字符。</translation>
    </message>
    <message>
        <source>Lire vos conversations</source>
        <translation>读取你的对话</translation>
    </message>
    <message>
        <source>Messages range ses conversations dans un dossier protégé par le système.</source>
        <translation>“信息”将对话存放在受系统保护的文件夹中。</translation>
    </message>
    <message>
        <source>%1 et %2</source>
        <translation>%1和%2</translation>
    </message>
</context>
<context>
    <name>zarn::PortalHotKeyGrab</name>
    <message>
        <source>Ouvrir ou fermer le panneau de Zarn+</source>
        <translation>打开或关闭 Zarn+ 面板</translation>
    </message>
</context>
<context>
    <name>zarn::RecentsModule</name>
    <message>
        <source>« %1 » n&apos;existe plus.</source>
        <translation>“%1”已不存在。</translation>
    </message>
</context>
<context>
    <name>zarn::TodoPageController</name>
    <message>
        <source>Terminées</source>
        <translation>已完成</translation>
    </message>
</context>
<context>
    <name>zarn::TodoStore</name>
    <message>
        <source>le lien de la liste mène à %1, qui n&apos;existe pas</source>
        <translation>列表的链接指向 %1，但它不存在</translation>
    </message>
    <message>
        <source>un autre fichier a pris sa place et ne peut pas être mis de côté</source>
        <translation>另一个文件占据了它的位置，且无法移开</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>votre quota d&apos;espace disque est atteint</source>
        <translation>您的磁盘配额已用完</translation>
    </message>
    <message>
        <source>le disque n&apos;accepte que la lecture</source>
        <translation>磁盘为只读</translation>
    </message>
    <message>
        <source>l&apos;accès au dossier est refusé</source>
        <translation>无权访问该文件夹</translation>
    </message>
    <message>
        <source>le disque signale une erreur d&apos;écriture</source>
        <translation>磁盘报告写入错误</translation>
    </message>
    <message>
        <source>un fichier occupe la place d&apos;un dossier de la liste</source>
        <translation>一个文件占据了列表所需文件夹的位置</translation>
    </message>
    <message>
        <source>le dossier de la liste a disparu</source>
        <translation>列表所在的文件夹已不存在</translation>
    </message>
    <message>
        <source>les liens de la liste tournent en rond</source>
        <translation>列表的链接形成了循环</translation>
    </message>
    <message>
        <source>erreur inattendue du système de fichiers</source>
        <translation>文件系统出现意外错误</translation>
    </message>
</context>
</TS>
