<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="fr">
<context>
    <name>Account</name>
    <message>
        <source>Synchronisé</source>
        <translation>同期済み</translation>
    </message>
    <message>
        <source>Déconnecté</source>
        <translation>サインアウトしました</translation>
    </message>
    <message>
        <source>Jamais synchronisé</source>
        <translation>未同期</translation>
    </message>
    <message>
        <source>Créer le compte</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>J&apos;ai déjà un compte</source>
        <translation>アカウントをお持ちの方</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>アカウントを作成</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>サインイン済み</translation>
    </message>
    <message>
        <source>Compte créé</source>
        <translation>アカウントを作成しました</translation>
    </message>
    <message>
        <source>Une erreur est survenue</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Synchronisation impossible</source>
        <translation>同期できません</translation>
    </message>
    <message>
        <source>Synchronisé %1</source>
        <translation>%1に同期</translation>
    </message>
</context>
<context>
    <name>AnswerBlock</name>
    <message>
        <source>Copier</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Ouvrir dans Dictionnaire</source>
        <translation>辞書で開く</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>ce n&apos;est pas un flux RSS</source>
        <translation>RSS フィードではありません</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>%1 行目：%2</translation>
    </message>
    <message>
        <source>document vide</source>
        <translation>空のドキュメント</translation>
    </message>
</context>
<context>
    <name>AppleNotesComposer</name>
    <message>
        <source>Nouvelle note…</source>
        <translation>新規メモ…</translation>
    </message>
</context>
<context>
    <name>AppleNotesDetail</name>
    <message>
        <source>Automatisation refusée</source>
        <translation>自動化が拒否されました</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de lire vos notes. Autorisez-le dans les Paramètres.</source>
        <translation>システムが Zarn+ によるメモの読み取りを妨げています。設定で許可してください。</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Filtrer les notes</source>
        <translation>メモを絞り込む</translation>
    </message>
    <message>
        <source>Aucune note</source>
        <translation>メモはありません</translation>
    </message>
    <message>
        <source>Aucune note ne correspond.</source>
        <translation>一致するメモはありません。</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut ni lire ni écrire de notes</source>
        <translation>このコンピュータではメモを読み書きできません</translation>
    </message>
    <message>
        <source>Connexion à Gnote…</source>
        <translation>Gnote に接続中…</translation>
    </message>
    <message>
        <source>Gnote s&apos;ouvre en coulisse : vos notes arrivent.</source>
        <translation>Gnote をバックグラウンドで開いています。メモがまもなく表示されます。</translation>
    </message>
    <message>
        <source>Écrivez-en une ci-dessus : elle ira dans Gnote.</source>
        <translation>上に書いてください。Gnote に保存されます。</translation>
    </message>
</context>
<context>
    <name>Appointment</name>
    <message>
        <source>Sans titre</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>今</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>%1分後</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>%1時間後</translation>
    </message>
</context>
<context>
    <name>AppointmentRow</name>
    <message>
        <source>· en cours</source>
        <translation>· 進行中</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>カレンダーで開く</translation>
    </message>
</context>
<context>
    <name>ArrangeBadge</name>
    <message>
        <source>Retirer de l&apos;accueil</source>
        <translation>ホームから削除</translation>
    </message>
    <message>
        <source>Choisir une carte pour cette place</source>
        <translation>この場所のカードを選ぶ</translation>
    </message>
    <message>
        <source>Remettre sur l&apos;accueil</source>
        <translation>ホームに戻す</translation>
    </message>
</context>
<context>
    <name>ArrangeBar</name>
    <message>
        <source>Glissez pour ranger, « − » pour retirer.</source>
        <translation>ドラッグで並べ替え、「−」で削除。</translation>
    </message>
    <message>
        <source>Glissez pour ranger.</source>
        <translation>ドラッグで並べ替え。</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte avec « − ».</source>
        <translation>まず「−」でカードを1枚削除してください。</translation>
    </message>
    <message>
        <source>Retirez d&apos;abord une carte.</source>
        <translation>まずカードを1枚削除してください。</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Tout remettre</source>
        <translation>すべて戻す</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>AttachmentFileRow</name>
    <message>
        <source>Pièce jointe %1, cliquer pour ouvrir</source>
        <translation>添付ファイル %1、クリックで開く</translation>
    </message>
</context>
<context>
    <name>AttachmentView</name>
    <message>
        <source>Photo, cliquer pour ouvrir</source>
        <translation>写真、クリックで開く</translation>
    </message>
    <message>
        <source>Pièce jointe indisponible</source>
        <translation>添付ファイルは利用できません</translation>
    </message>
</context>
<context>
    <name>BackChevron</name>
    <message>
        <source>Retour</source>
        <translation>戻る</translation>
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
        <translation>許可</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Plus rien aujourd&apos;hui</source>
        <translation>今日はもう予定なし</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda.</source>
        <translation>Zarn+ はカレンダーに追加することしかできません。</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour voir vos rendez-vous ici.</source>
        <translation>システムは「追加のみ」を許可しています。ここで予定を見るには「フルアクセス」に切り替えてください。</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à votre agenda.</source>
        <translation>Zarn+ はカレンダーにアクセスできません。</translation>
    </message>
    <message>
        <source>Rien n&apos;en sort : vos rendez-vous sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>外部には出ません。予定はここに表示するためだけに読み込まれます。</translation>
    </message>
    <message>
        <source>Agenda injoignable</source>
        <translation>カレンダーに接続できません</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>利用不可</translation>
    </message>
    <message>
        <source>Injoignable</source>
        <translation>接続不可</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : voici les rendez-vous lus avant.</source>
        <translation>カレンダーサービスが応答しません。以前に読み込んだ予定を表示しています。</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas.</source>
        <translation>カレンダーサービスが応答しません。</translation>
    </message>
    <message>
        <source>Vos agendas sont listés, mais le service qui lit leurs rendez-vous est injoignable. Ils s&apos;afficheront ici dès qu&apos;il répondra.</source>
        <translation>カレンダーは一覧にありますが、予定を読み込むサービスに接続できません。応答があり次第ここに表示されます。</translation>
    </message>
</context>
<context>
    <name>CalendarCard</name>
    <message>
        <source>Agenda</source>
        <translation>カレンダー</translation>
    </message>
</context>
<context>
    <name>CalendarDetail</name>
    <message>
        <source>Plus rien aujourd&apos;hui.</source>
        <translation>今日はもう予定はありません。</translation>
    </message>
</context>
<context>
    <name>CityResultRow</name>
    <message>
        <source>Ajouter %1</source>
        <translation>%1を追加</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>lien</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>%lld lignes</source>
        <translation>%lld 行</translation>
    </message>
    <message>
        <source>1 caractère</source>
        <translation>1 文字</translation>
    </message>
    <message>
        <source>%lld caractères</source>
        <translation>%lld 文字</translation>
    </message>
    <message>
        <source>Copiez quelque chose : ça apparaîtra ici.</source>
        <translation>何かをコピーすると、ここに表示されます。</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>「%@」に一致するものはありません</translation>
    </message>
</context>
<context>
    <name>ClipboardDetail</name>
    <message>
        <source>Rechercher</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Confirmer l&apos;effacement</source>
        <translation>消去を確認</translation>
    </message>
    <message>
        <source>Effacer l&apos;historique</source>
        <translation>履歴を消去</translation>
    </message>
</context>
<context>
    <name>ClipboardRow</name>
    <message>
        <source>Copié</source>
        <translation>コピーしました</translation>
    </message>
</context>
<context>
    <name>ClipboardSummary</name>
    <message>
        <source>Copié</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Rien de copié</source>
        <translation>コピーした項目なし</translation>
    </message>
</context>
<context>
    <name>ClockSettingRow</name>
    <message>
        <source>Retirer %1</source>
        <translation>%1を削除</translation>
    </message>
</context>
<context>
    <name>Clocks</name>
    <message>
        <source>même heure</source>
        <translation>同じ時刻</translation>
    </message>
    <message>
        <source>%@%lld h</source>
        <translation>%@%lld時間</translation>
    </message>
    <message>
        <source>%@%lld h %lld</source>
        <translation>%@%lld時間%lld分</translation>
    </message>
    <message>
        <source>Trois horloges au plus : retirez-en une pour en ajouter une autre.</source>
        <translation>時計は3つまでです。追加するには1つ削除してください。</translation>
    </message>
    <message>
        <source>Le nom d&apos;une ville, d&apos;un pays ou d&apos;un fuseau.</source>
        <translation>都市名、国名、またはタイムゾーン名。</translation>
    </message>
    <message>
        <source>Lecture des fuseaux…</source>
        <translation>タイムゾーンを読み込み中…</translation>
    </message>
    <message>
        <source>Aucune ville à ce nom. Essayez son nom anglais, ou le pays.</source>
        <translation>その名前の都市はありません。英語名か国名で試してください。</translation>
    </message>
</context>
<context>
    <name>ColorSampler</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas prélever de couleur dans cette session Wayland.</source>
        <translation>デスクトップポータルが応答しません：この Wayland セッションでは Zarn+ は色を取得できません。</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas prélever de couleur : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>このデスクトップのポータルは色を取得できません：この Wayland セッションでは Zarn+ は色を取得できません。</translation>
    </message>
</context>
<context>
    <name>ContactsDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>許可</translation>
    </message>
</context>
<context>
    <name>ContactsSearchField</name>
    <message>
        <source>Rechercher un contact…</source>
        <translation>連絡先を検索…</translation>
    </message>
</context>
<context>
    <name>CopyLinkButton</name>
    <message>
        <source>Lien copié</source>
        <translation>リンクをコピーしました</translation>
    </message>
    <message>
        <source>Copier le lien</source>
        <translation>リンクをコピー</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>Décompte</source>
        <translation>カウントダウン</translation>
    </message>
    <message>
        <source>j</source>
        <translation>日</translation>
    </message>
    <message>
        <source>h</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>C&apos;est aujourd&apos;hui</source>
        <translation>今日です</translation>
    </message>
    <message>
        <source>Choisissez un jour dans le mois.</source>
        <translation>月の中から日を選んでください。</translation>
    </message>
    <message>
        <source>Dans %lld j %lld h</source>
        <translation>あと%lld日%lld時間</translation>
    </message>
    <message>
        <source>Dans %lld h %lld min</source>
        <translation>あと%lld時間%lld分</translation>
    </message>
    <message>
        <source>Passé depuis %lld j</source>
        <translation>%lld日経過</translation>
    </message>
    <message>
        <source>%lld j</source>
        <translation>%lld日</translation>
    </message>
    <message>
        <source>%lld h</source>
        <translation>%lld時間</translation>
    </message>
    <message>
        <source>%lld min</source>
        <translation>%lld分</translation>
    </message>
    <message>
        <source>Il y a %lld j</source>
        <translation>%lld日前</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>Choisir une date</source>
        <translation>日付を選ぶ</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>選ぶ</translation>
    </message>
</context>
<context>
    <name>CountdownSettingsPage</name>
    <message>
        <source>Nom</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Vacances</source>
        <translation>休暇</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Une heure plus tôt</source>
        <translation>1時間早く</translation>
    </message>
    <message>
        <source>Une heure plus tard</source>
        <translation>1時間遅く</translation>
    </message>
    <message>
        <source>Effacer la date</source>
        <translation>日付を消去</translation>
    </message>
    <message>
        <source>Mois précédent</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Mois suivant</source>
        <translation>次の月</translation>
    </message>
</context>
<context>
    <name>CurrentTabHeader</name>
    <message>
        <source>Ajouter à la liste de lecture</source>
        <translation>リーディングリストに追加</translation>
    </message>
</context>
<context>
    <name>DaylightMark</name>
    <message>
        <source>Il fait jour</source>
        <translation>昼です</translation>
    </message>
    <message>
        <source>Il fait nuit</source>
        <translation>夜です</translation>
    </message>
</context>
<context>
    <name>DesktopFacilities</name>
    <message>
        <source>Le raccourci du bureau</source>
        <translation>デスクトップのショートカット</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Le panneau s&apos;ouvre aussi depuis ce menu.</source>
        <translation>この Wayland デスクトップでは Zarn+ は XWayland 経由で動作します。ポインタを端に押し当てるとパネルが開きますが、Alt+Space は X11 アプリケーションがキーボードを持っているときにしか反応しません。このメニューからもパネルを開けます。</translation>
    </message>
    <message>
        <source>Sur ce bureau Wayland, Zarn+ passe par XWayland : pousser le curseur contre le bord ouvre le panneau, mais Alt+Espace n&apos;y répond que lorsqu&apos;une application X11 a le clavier. Ailleurs, un raccourci clavier du bureau qui lance « zarnplus --toggle » l&apos;ouvre, comme le menu de Zarn+ dans la zone de notification.</source>
        <translation>この Wayland デスクトップでは Zarn+ は XWayland 経由で動作します。ポインタを端に押し当てるとパネルが開きますが、Alt+Space は X11 アプリケーションがキーボードを持っているときにしか反応しません。それ以外のときは「zarnplus --toggle」を実行するデスクトップのキーボードショートカットか、通知領域の Zarn+ メニューから開けます。</translation>
    </message>
</context>
<context>
    <name>Dictionary</name>
    <message>
        <source>Copié</source>
        <translation>コピーしました</translation>
    </message>
</context>
<context>
    <name>DictionaryDetail</name>
    <message>
        <source>sérendipité</source>
        <translation>セレンディピティ</translation>
    </message>
    <message>
        <source>Un mot, un calcul, une conversion…</source>
        <translation>単語、計算、単位換算…</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Rien dans le dictionnaire</source>
        <translation>辞書に見つかりません</translation>
    </message>
    <message>
        <source>Essayez</source>
        <translation>試す</translation>
    </message>
    <message>
        <source>Le serveur de dictionnaire ne répond pas</source>
        <translation>辞書サーバーが応答しません</translation>
    </message>
</context>
<context>
    <name>DropTarget</name>
    <message>
        <source>Ils resteront à portée sans être copiés.</source>
        <translation>コピーされずに手元に置いておけます。</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>ドロップするには離す</translation>
    </message>
    <message>
        <source>Déposez vos fichiers</source>
        <translation>ファイルをドロップ</translation>
    </message>
    <message>
        <source>Déposé</source>
        <translation>ドロップしました</translation>
    </message>
    <message>
        <source>%1 fichiers déposés</source>
        <translation>%1個のファイルをドロップしました</translation>
    </message>
</context>
<context>
    <name>FaceEnrollmentView</name>
    <message>
        <source>Portez ou retirez vos lunettes pendant cette nouvelle capture.</source>
        <translation>この新しい撮影では眼鏡をかけるか外してください。</translation>
    </message>
</context>
<context>
    <name>FaceLock</name>
    <message>
        <source>Messages</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>クリップボード</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message numerus="yes">
        <source>Visage %n</source>
        <translation>
            <numerusform>顔 %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Mon visage</source>
        <translation>自分の顔</translation>
    </message>
    <message>
        <source>Pas assez d&apos;angles captés. Réessayez, en tournant lentement la tête.</source>
        <translation>角度が足りません。頭をゆっくり回してもう一度お試しください。</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Le verrou est activé.</source>
        <translation>保存しました。ロックはオンです。</translation>
    </message>
    <message>
        <source>Placez votre visage devant la caméra.</source>
        <translation>カメラの前に顔を置いてください。</translation>
    </message>
    <message>
        <source>Rapprochez-vous un peu.</source>
        <translation>もう少し近づいてください。</translation>
    </message>
    <message>
        <source>Centrez votre visage.</source>
        <translation>顔を中央に合わせてください。</translation>
    </message>
    <message>
        <source>Gardez les yeux ouverts.</source>
        <translation>目を開けたままにしてください。</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran, sans bouger…</source>
        <translation>画面を見て、動かないで…</translation>
    </message>
    <message>
        <source>Tournez lentement la tête, en cercle.</source>
        <translation>頭をゆっくり円を描くように回してください。</translation>
    </message>
    <message>
        <source>Encore un peu…</source>
        <translation>あと少し…</translation>
    </message>
    <message>
        <source>Apparence ajoutée</source>
        <translation>外見を追加しました</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>外見を追加</translation>
    </message>
    <message>
        <source>Profil ajouté</source>
        <translation>プロファイルを追加しました</translation>
    </message>
    <message>
        <source>Nouveau profil de visage</source>
        <translation>新しい顔プロファイル</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Le système demande l&apos;accès à la caméra.</source>
        <translation>システムがカメラへのアクセスを求めています。</translation>
    </message>
    <message>
        <source>La caméra démarre…</source>
        <translation>カメラを起動中…</translation>
    </message>
    <message>
        <source>C&apos;est enregistré. Portez ou retirez vos lunettes pour ajouter l&apos;autre apparence.</source>
        <translation>保存しました。もう一方の外見を追加するには眼鏡をかけるか外してください。</translation>
    </message>
    <message>
        <source>C&apos;est enregistré.</source>
        <translation>保存しました。</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à la caméra.</source>
        <translation>Zarn+ はカメラにアクセスできません。</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré. Elle est peut-être utilisée par une autre app.</source>
        <translation>カメラが起動しませんでした。別のアプリが使用中かもしれません。</translation>
    </message>
    <message>
        <source>Le visage n&apos;a pas pu être enregistré sur cet ordinateur.</source>
        <translation>このコンピュータに顔を保存できませんでした。</translation>
    </message>
    <message>
        <source>Angles : %1 sur %2</source>
        <translation>角度：%1/%2</translation>
    </message>
    <message>
        <source>Les périphériques vidéo refusent ce compte : ajoutez-le au groupe « video », puis rouvrez la session.</source>
        <translation>ビデオデバイスがこのアカウントを拒否しています。「video」グループに追加してから再ログインしてください。</translation>
    </message>
    <message>
        <source>déverrouiller le panneau</source>
        <translation>パネルのロックを解除</translation>
    </message>
    <message numerus="yes">
        <source>Supprimer les %Ln profils ?</source>
        <translation>
            <numerusform>%Ln 件のプロファイルを削除しますか？</numerusform>
        </translation>
    </message>
    <message>
        <source>Toutes leurs empreintes sont effacées de cet ordinateur.</source>
        <translation>すべての特徴データがこのコンピュータから消去されます。</translation>
    </message>
    <message>
        <source>Le verrou sera désactivé.</source>
        <translation>ロックはオフになります。</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Ses empreintes, y compris celles apprises à vos déverrouillages, sont effacées de cet ordinateur.</source>
        <translation>ロック解除時に学習したものも含め、特徴データがこのコンピュータから消去されます。</translation>
    </message>
    <message>
        <source>C&apos;est le dernier profil : le verrou sera désactivé.</source>
        <translation>最後のプロファイルです。ロックはオフになります。</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Créé le %1</source>
        <translation>%1に作成</translation>
    </message>
    <message>
        <source>%L1 sur %L2</source>
        <translation>%L1/%L2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln profils au maximum</source>
        <translation>
            <numerusform>プロファイルは最大 %Ln 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Activé · pages choisies</source>
        <translation>オン · 選択したページ</translation>
    </message>
    <message>
        <source>Activé · tout le panneau</source>
        <translation>オン · パネル全体</translation>
    </message>
    <message>
        <source>Visage à réenregistrer</source>
        <translation>顔の再登録が必要</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Aucun profil de visage</source>
        <translation>顔プロファイルはありません</translation>
    </message>
    <message>
        <source>Tout le panneau</source>
        <translation>パネル全体</translation>
    </message>
    <message>
        <source>Pages choisies</source>
        <translation>選択したページ</translation>
    </message>
    <message>
        <source>Aussitôt</source>
        <translation>すぐに</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1分</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5分</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15分</translation>
    </message>
    <message>
        <source>Aucun visage détecté.</source>
        <translation>顔が検出されません。</translation>
    </message>
    <message>
        <source>Visage non reconnu.</source>
        <translation>顔を認識できません。</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré.</source>
        <translation>カメラが起動しませんでした。</translation>
    </message>
    <message>
        <source>Aucun visage enregistré sur cet ordinateur.</source>
        <translation>このコンピュータに登録された顔はありません。</translation>
    </message>
    <message>
        <source>Recherche de votre visage…</source>
        <translation>顔を探しています…</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Déverrouillé</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>Saisissez le mot de passe de votre session.</source>
        <translation>セッションのパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Regardez l&apos;écran pour déverrouiller.</source>
        <translation>画面を見てロックを解除します。</translation>
    </message>
    <message>
        <source>Zarn+ est déverrouillé</source>
        <translation>Zarn+ はロック解除されています</translation>
    </message>
    <message>
        <source>Zarn+ est verrouillé</source>
        <translation>Zarn+ はロックされています</translation>
    </message>
    <message>
        <source>Reconnu : %1</source>
        <translation>認識：%1</translation>
    </message>
    <message>
        <source>%1 est déverrouillé</source>
        <translation>%1 はロック解除されています</translation>
    </message>
    <message>
        <source>%1 est verrouillé</source>
        <translation>%1 はロックされています</translation>
    </message>
    <message>
        <source>aucune caméra détectée</source>
        <translation>カメラが見つかりません</translation>
    </message>
    <message>
        <source>module d&apos;analyse introuvable</source>
        <translation>解析モジュールが見つかりません</translation>
    </message>
    <message>
        <source>module d&apos;analyse illisible</source>
        <translation>解析モジュールを読み込めません</translation>
    </message>
    <message>
        <source>modèle introuvable</source>
        <translation>モデルが見つかりません</translation>
    </message>
    <message>
        <source>modèle illisible</source>
        <translation>モデルを読み込めません</translation>
    </message>
    <message>
        <source>accès à la caméra refusé</source>
        <translation>カメラへのアクセスが拒否されました</translation>
    </message>
    <message>
        <source>module de la caméra introuvable</source>
        <translation>カメラモジュールが見つかりません</translation>
    </message>
    <message>
        <source>module de la caméra illisible</source>
        <translation>カメラモジュールを読み込めません</translation>
    </message>
    <message>
        <source>un périphérique vidéo refuse ce compte (ajoutez-le au groupe « video », puis rouvrez la session)</source>
        <translation>ビデオデバイスがこのアカウントを拒否しています（「video」グループに追加してから再ログインしてください）</translation>
    </message>
    <message>
        <source>Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts.</source>
        <translation>ほとんどの画像で目が閉じているように見えました。目をしっかり開けてもう一度お試しください。</translation>
    </message>
    <message>
        <source>La caméra n&apos;a pas démarré : %1.</source>
        <translation>カメラが起動しませんでした：%1。</translation>
    </message>
    <message>
        <source>fichier introuvable : %1</source>
        <translation>ファイルが見つかりません：%1</translation>
    </message>
    <message>
        <source>image illisible : %1</source>
        <translation>画像を読み込めません：%1</translation>
    </message>
    <message>
        <source>vidéo illisible : %1</source>
        <translation>ビデオを読み込めません：%1</translation>
    </message>
    <message>
        <source>pas d’image dans : %1</source>
        <translation>映像がありません：%1</translation>
    </message>
    <message>
        <source>Mot de passe incorrect. Réessayez.</source>
        <translation>パスワードが正しくありません。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau.</source>
        <translation>登録された顔はもう認識できません。もう一度登録してください。</translation>
    </message>
    <message>
        <source>À réenregistrer</source>
        <translation>再登録が必要</translation>
    </message>
    <message>
        <source>Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) pour être mieux reconnu.</source>
        <translation>この登録はやや不十分です。別の外見（メガネ、別の照明）を追加すると、より確実に認識されます。</translation>
    </message>
</context>
<context>
    <name>FaceLockAccountRow</name>
    <message>
        <source>Verrou visage</source>
        <translation>顔ロック</translation>
    </message>
    <message>
        <source>Régler</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>FaceLockOverlay</name>
    <message>
        <source>Réessayer</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Utiliser le mot de passe de la session</source>
        <translation>セッションのパスワードを使う</translation>
    </message>
</context>
<context>
    <name>FaceLockScanOffer</name>
    <message>
        <source>Votre visage n&apos;a pas été reconnu, mais le mot de passe confirme que c&apos;est vous. Ajouter cette image à « %1 » pour être reconnu la prochaine fois ?</source>
        <translation>顔を認識できませんでしたが、パスワードでご本人と確認できました。次回認識されるよう、この画像を「%1」に追加しますか？</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Non merci</source>
        <translation>追加しない</translation>
    </message>
</context>
<context>
    <name>FaceLockSettingsPage</name>
    <message>
        <source>Réglages verrouillés</source>
        <translation>設定はロックされています</translation>
    </message>
    <message>
        <source>Compte</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Verrou visage</source>
        <translation>顔ロック</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>プロファイルを追加</translation>
    </message>
    <message>
        <source>L&apos;accueil et toutes les pages restent couverts jusqu&apos;au déverrouillage.</source>
        <translation>ロックを解除するまで、ホームとすべてのページは隠れたままです。</translation>
    </message>
    <message>
        <source>Reverrouiller</source>
        <translation>再ロック</translation>
    </message>
    <message>
        <source>Pratique, pas un coffre-fort : une photo peut tromper une caméra. Aucune image n&apos;est gardée ; l&apos;empreinte du visage, affinée aux déverrouillages nets et quand votre mot de passe confirme un essai manqué de peu, reste sur cet ordinateur, n&apos;est envoyée nulle part et s&apos;efface depuis Profils de visage.</source>
        <translation>便利ですが金庫ではありません。写真でカメラをだませることもあります。画像は保存されません。顔の特徴データは、確実なロック解除時や、惜しくも失敗した試行をパスワードで確認したときに精度が上がり、このコンピュータにのみ保存され、どこにも送信されず、「顔プロファイル」から消去できます。</translation>
    </message>
</context>
<context>
    <name>FaceLockVeilFace</name>
    <message>
        <source>Verrouillé</source>
        <translation>ロック中</translation>
    </message>
</context>
<context>
    <name>FaceProfileAddSlot</name>
    <message>
        <source>Ajouter un profil</source>
        <translation>プロファイルを追加</translation>
    </message>
</context>
<context>
    <name>FaceProfileConfirmation</name>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>FaceProfileNamingRow</name>
    <message>
        <source>Nom du profil</source>
        <translation>プロファイル名</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>FaceProfileRenameField</name>
    <message>
        <source>Nom du profil</source>
        <translation>プロファイル名</translation>
    </message>
</context>
<context>
    <name>FaceProfileRow</name>
    <message>
        <source>Renommer</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Ajouter une apparence</source>
        <translation>外見を追加</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEmptyState</name>
    <message>
        <source>Aucun profil de visage</source>
        <translation>顔プロファイルはありません</translation>
    </message>
    <message>
        <source>Le verrou s&apos;est désactivé : il n&apos;a plus de visage à reconnaître.</source>
        <translation>ロックはオフになりました。認識する顔がありません。</translation>
    </message>
    <message>
        <source>Ajoutez un profil pour que le verrou reconnaisse votre visage.</source>
        <translation>ロックが顔を認識できるようにプロファイルを追加してください。</translation>
    </message>
    <message>
        <source>Ajouter un profil</source>
        <translation>プロファイルを追加</translation>
    </message>
</context>
<context>
    <name>FaceProfilesEntry</name>
    <message>
        <source>Profils de visage</source>
        <translation>顔プロファイル</translation>
    </message>
</context>
<context>
    <name>FaceProfilesPage</name>
    <message>
        <source>Verrou visage</source>
        <translation>顔ロック</translation>
    </message>
    <message>
        <source>Profils de visage</source>
        <translation>顔プロファイル</translation>
    </message>
    <message>
        <source>Tout supprimer</source>
        <translation>すべて削除</translation>
    </message>
</context>
<context>
    <name>FavoriteTile</name>
    <message>
        <source>Lancer %@</source>
        <translation>%@を実行</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>お気に入りから削除</translation>
    </message>
</context>
<context>
    <name>FeaturesPage</name>
    <message>
        <source>La musique au bord</source>
        <translation>画面端で音楽を</translation>
    </message>
    <message>
        <source>Le morceau en cours vit dans le notch. Pause, suivant, sans fenêtre.</source>
        <translation>再生中の曲はノッチに。一時停止も次の曲もウインドウなしで。</translation>
    </message>
    <message>
        <source>Répondre d&apos;un geste</source>
        <translation>ジェスチャーで返信</translation>
    </message>
    <message>
        <source>Vos derniers messages, et la réponse part sans ouvrir Messages.</source>
        <translation>最新のメッセージに、メッセージを開かずに返信できます。</translation>
    </message>
    <message>
        <source>Tout se retrouve</source>
        <translation>すべて見つかる</translation>
    </message>
    <message>
        <source>Une recherche qui traverse le copié, le déposé, le reçu et l&apos;agenda.</source>
        <translation>コピーしたもの、ドロップしたもの、受信したもの、カレンダーを横断して検索。</translation>
    </message>
    <message>
        <source>Rien n&apos;est perdu</source>
        <translation>何も失われない</translation>
    </message>
    <message>
        <source>Presse-papiers et étagère : ce qu&apos;on copie ou dépose se retrouve.</source>
        <translation>クリップボードとシェルフ：コピーやドロップしたものを後で見つけられます。</translation>
    </message>
    <message>
        <source>Ce que Zarn+ vous épargne</source>
        <translation>Zarn+ が省いてくれること</translation>
    </message>
    <message>
        <source>Quatre gestes qu&apos;on fait dix fois par jour, ramenés au bord de l&apos;écran.</source>
        <translation>1日に何度も繰り返す4つの操作を、画面の端に。</translation>
    </message>
</context>
<context>
    <name>Focus</name>
    <message>
        <source>Pause terminée, la session reprend.</source>
        <translation>休憩終了、セッションを再開します。</translation>
    </message>
    <message>
        <source>Pause terminée, à vous de reprendre.</source>
        <translation>休憩終了、再開はあなたの番です。</translation>
    </message>
    <message>
        <source>Cycle terminé, la pause longue commence.</source>
        <translation>サイクル終了、長い休憩が始まります。</translation>
    </message>
    <message>
        <source>Cycle terminé, place à la pause longue.</source>
        <translation>サイクル終了、長い休憩の時間です。</translation>
    </message>
    <message>
        <source>Session terminée, la pause commence.</source>
        <translation>セッション終了、休憩が始まります。</translation>
    </message>
    <message>
        <source>Session terminée, bien joué.</source>
        <translation>セッション終了、お疲れさまでした。</translation>
    </message>
    <message>
        <source>Session %1 sur %2</source>
        <translation>セッション %1/%2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Démarrer la pause</source>
        <translation>休憩を開始</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1分</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>集中</translation>
    </message>
    <message>
        <source>Pause courte</source>
        <translation>短い休憩</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>長い休憩</translation>
    </message>
</context>
<context>
    <name>FocusAutoRow</name>
    <message>
        <source>Enchaîner automatiquement</source>
        <translation>自動で続ける</translation>
    </message>
</context>
<context>
    <name>FocusControls</name>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5分</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>5分追加</translation>
    </message>
    <message>
        <source>Passer la pause</source>
        <translation>休憩をスキップ</translation>
    </message>
    <message>
        <source>Passer</source>
        <translation>スキップ</translation>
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
        <translation>一時停止中</translation>
    </message>
</context>
<context>
    <name>FocusLengthsRow</name>
    <message>
        <source>Pause courte</source>
        <translation>短い休憩</translation>
    </message>
    <message>
        <source>Pause longue</source>
        <translation>長い休憩</translation>
    </message>
    <message>
        <source>Sessions par cycle</source>
        <translation>1サイクルのセッション数</translation>
    </message>
</context>
<context>
    <name>FocusNextRow</name>
    <message>
        <source>Ensuite</source>
        <translation>次は</translation>
    </message>
</context>
<context>
    <name>FocusPresetChip</name>
    <message>
        <source>%1 min</source>
        <translation>%1分</translation>
    </message>
</context>
<context>
    <name>FocusPresetRow</name>
    <message>
        <source>Durée de la session</source>
        <translation>セッションの長さ</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Retirer 5 minutes</source>
        <translation>5分減らす</translation>
    </message>
    <message>
        <source>Ajouter 5 minutes</source>
        <translation>5分追加</translation>
    </message>
</context>
<context>
    <name>FocusSoundToggle</name>
    <message>
        <source>Son de fin de phase coupé</source>
        <translation>フェーズ終了音オフ</translation>
    </message>
    <message>
        <source>Son de fin de phase</source>
        <translation>フェーズ終了音</translation>
    </message>
</context>
<context>
    <name>FocusTodayView</name>
    <message>
        <source>Aujourd&apos;hui : %1 sessions, %2 min de concentration</source>
        <translation>今日：%1 セッション、集中 %2 分</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
</context>
<context>
    <name>GitHub</name>
    <message>
        <source>· à jour à %1</source>
        <translation>· %1 に更新</translation>
    </message>
    <message>
        <source>Le presse-papiers ne contient pas de jeton GitHub.</source>
        <translation>クリップボードに GitHub トークンがありません。</translation>
    </message>
    <message>
        <source>Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d&apos;autre.</source>
        <translation>このコンピュータのキーリングに保存。GitHub 以外には送信されません。</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>このトークンが SSO で承認されるまで、一部の組織は結果の一部を隠します。</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>トークンを承認</translation>
    </message>
    <message>
        <source>Rien de visible avec ce jeton</source>
        <translation>このトークンでは何も表示されません</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>クラシックトークン</translation>
    </message>
    <message>
        <source>À relire</source>
        <translation>レビュー待ち</translation>
    </message>
    <message>
        <source>Vos pull requests</source>
        <translation>あなたのプルリクエスト</translation>
    </message>
    <message>
        <source>Tickets assignés</source>
        <translation>担当の Issue</translation>
    </message>
    <message>
        <source>Fusionnées ou fermées, 14 jours</source>
        <translation>マージ済みまたはクローズ、14日間</translation>
    </message>
    <message>
        <source>Rien en cours</source>
        <translation>進行中のものはありません</translation>
    </message>
    <message>
        <source>Aucune pull request ouverte, rien à relire, aucun ticket assigné.</source>
        <translation>オープンなプルリクエストも、レビュー待ちも、担当の Issue もありません。</translation>
    </message>
    <message numerus="yes">
        <source>Autres sur GitHub : %n</source>
        <translation>
            <numerusform>GitHub にあと %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Tout voir</source>
        <translation>すべて表示</translation>
    </message>
    <message>
        <source>Aucune activité récente</source>
        <translation>最近のアクティビティはありません</translation>
    </message>
    <message>
        <source>GitHub garde trente jours d&apos;activité.</source>
        <translation>GitHub は30日分のアクティビティを保持します。</translation>
    </message>
    <message>
        <source>Projets</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Aucun projet.</source>
        <translation>プロジェクトはありません。</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>クローズ</translation>
    </message>
    <message>
        <source>Dépôts</source>
        <translation>リポジトリ</translation>
    </message>
    <message>
        <source>Aucun dépôt.</source>
        <translation>リポジトリはありません。</translation>
    </message>
    <message>
        <source>Il manque une portée à ce jeton</source>
        <translation>このトークンにはスコープが足りません</translation>
    </message>
    <message>
        <source>Les notifications demandent la portée « notifications » ou « repo ».</source>
        <translation>通知には「notifications」または「repo」スコープが必要です。</translation>
    </message>
    <message>
        <source>GitHub garde les notifications pour les jetons classiques</source>
        <translation>GitHub は通知をクラシックトークンにのみ提供します</translation>
    </message>
    <message>
        <source>Un jeton à accès précis n&apos;y a pas droit. Un jeton classique avec la portée « notifications » (ou « repo ») les ouvre.</source>
        <translation>細粒度トークンには権限がありません。「notifications」（または「repo」）スコープを持つクラシックトークンなら読めます。</translation>
    </message>
    <message>
        <source>Voir sur GitHub</source>
        <translation>GitHub で見る</translation>
    </message>
    <message>
        <source>Aucune notification non lue</source>
        <translation>未読の通知はありません</translation>
    </message>
    <message>
        <source>Tout est lu. Profitez-en.</source>
        <translation>すべて既読です。ひと休みしましょう。</translation>
    </message>
    <message>
        <source>Non lues</source>
        <translation>未読</translation>
    </message>
    <message>
        <source>Changer de jeton</source>
        <translation>トークンを変更</translation>
    </message>
    <message>
        <source>Pull requests</source>
        <translation>プルリクエスト</translation>
    </message>
    <message>
        <source>PR</source>
        <translation>PR</translation>
    </message>
    <message>
        <source>Activité</source>
        <translation>アクティビティ</translation>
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
        <translation>SSO が必要</translation>
    </message>
    <message>
        <source>Limite atteinte</source>
        <translation>上限に達しました</translation>
    </message>
    <message>
        <source>Jeton refusé</source>
        <translation>トークンが拒否されました</translation>
    </message>
    <message>
        <source>Accès refusé</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>Introuvable</source>
        <translation>見つかりません</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>Une organisation exige d&apos;autoriser ce jeton pour son SSO.</source>
        <translation>ある組織がこのトークンを SSO 用に承認するよう求めています。</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Reprise à %@.</source>
        <translation>リクエストの上限に達しました。%@ に再開します。</translation>
    </message>
    <message>
        <source>Limite de requêtes atteinte. Nouvel essai dans une minute.</source>
        <translation>リクエストの上限に達しました。1分後に再試行します。</translation>
    </message>
    <message>
        <source>GitHub refuse ce jeton : il a expiré ou a été révoqué.</source>
        <translation>GitHub がこのトークンを拒否しました。期限切れか取り消されています。</translation>
    </message>
    <message>
        <source>Ce jeton n&apos;ouvre pas ces données. Vérifiez ses autorisations.</source>
        <translation>このトークンではこのデータを読めません。権限を確認してください。</translation>
    </message>
    <message>
        <source>GitHub ne trouve pas ces données, ou ne les montre pas à ce jeton.</source>
        <translation>GitHub でこのデータが見つからないか、このトークンには表示されません。</translation>
    </message>
    <message>
        <source>Hors ligne. Les chiffres reprendront au retour du réseau.</source>
        <translation>オフラインです。ネットワークが戻ると数値も戻ります。</translation>
    </message>
    <message>
        <source>GitHub ne répond pas pour l&apos;instant.</source>
        <translation>GitHub は現在応答していません。</translation>
    </message>
    <message>
        <source>Le trousseau de clés a refusé de ranger le jeton.</source>
        <translation>キーリングがトークンの保存を拒否しました。</translation>
    </message>
    <message>
        <source>Le trousseau de clés ne rend plus le jeton : collez-le de nouveau.</source>
        <translation>キーリングからトークンを取得できません。もう一度貼り付けてください。</translation>
    </message>
    <message>
        <source>GitHub ne reconnaît pas ce jeton.</source>
        <translation>GitHub はこのトークンを認識しません。</translation>
    </message>
    <message>
        <source>Brouillon</source>
        <translation>下書き</translation>
    </message>
    <message>
        <source>Fusionnée</source>
        <translation>マージ済み</translation>
    </message>
    <message>
        <source>Fermée</source>
        <translation>クローズ</translation>
    </message>
    <message>
        <source>Conflit</source>
        <translation>競合</translation>
    </message>
    <message>
        <source>Vérifications en échec</source>
        <translation>チェック失敗</translation>
    </message>
    <message>
        <source>Approuvée</source>
        <translation>承認済み</translation>
    </message>
    <message>
        <source>À corriger</source>
        <translation>要修正</translation>
    </message>
    <message>
        <source>En revue</source>
        <translation>レビュー中</translation>
    </message>
    <message>
        <source>Vérifications réussies</source>
        <translation>チェック成功</translation>
    </message>
    <message>
        <source>Vérifications en cours</source>
        <translation>チェック実行中</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>Pull request %1</source>
        <translation>プルリクエスト %1</translation>
    </message>
    <message>
        <source>Ticket %1</source>
        <translation>Issue %1</translation>
    </message>
    <message>
        <source>Push sur %1</source>
        <translation>%1 にプッシュ</translation>
    </message>
    <message>
        <source>Nouvelle version</source>
        <translation>新しいリリース</translation>
    </message>
    <message>
        <source>Commentaire sur un commit</source>
        <translation>コミットへのコメント</translation>
    </message>
    <message>
        <source>1 commit sur %1</source>
        <translation>%1 に1件のコミット</translation>
    </message>
    <message numerus="yes">
        <source>%n commits sur %1</source>
        <translation>
            <numerusform>%1 に%n件のコミット</numerusform>
        </translation>
    </message>
    <message>
        <source>forcé</source>
        <translation>強制</translation>
    </message>
    <message>
        <source>PR ouverte %1</source>
        <translation>PR オープン %1</translation>
    </message>
    <message>
        <source>PR fusionnée %1</source>
        <translation>PR マージ %1</translation>
    </message>
    <message>
        <source>PR fermée %1</source>
        <translation>PR クローズ %1</translation>
    </message>
    <message>
        <source>PR rouverte %1</source>
        <translation>PR 再オープン %1</translation>
    </message>
    <message>
        <source>PR mise à jour %1</source>
        <translation>PR 更新 %1</translation>
    </message>
    <message>
        <source>Relecture approuvée %1</source>
        <translation>レビュー承認 %1</translation>
    </message>
    <message>
        <source>Modifications demandées %1</source>
        <translation>変更をリクエスト %1</translation>
    </message>
    <message>
        <source>Relecture commentée %1</source>
        <translation>レビューにコメント %1</translation>
    </message>
    <message>
        <source>Commentaire de relecture %1</source>
        <translation>レビューコメント %1</translation>
    </message>
    <message>
        <source>Ticket ouvert %1</source>
        <translation>Issue オープン %1</translation>
    </message>
    <message>
        <source>Ticket fermé %1</source>
        <translation>Issue クローズ %1</translation>
    </message>
    <message>
        <source>Ticket rouvert %1</source>
        <translation>Issue 再オープン %1</translation>
    </message>
    <message>
        <source>Ticket mis à jour %1</source>
        <translation>Issue 更新 %1</translation>
    </message>
    <message>
        <source>Commentaire %1</source>
        <translation>コメント %1</translation>
    </message>
    <message>
        <source>Version publiée</source>
        <translation>リリースを公開</translation>
    </message>
    <message>
        <source>Fork créé</source>
        <translation>フォークを作成</translation>
    </message>
    <message>
        <source>Dépôt créé</source>
        <translation>リポジトリを作成</translation>
    </message>
    <message>
        <source>Branche créée</source>
        <translation>ブランチを作成</translation>
    </message>
    <message>
        <source>Étiquette créée</source>
        <translation>タグを作成</translation>
    </message>
    <message>
        <source>Étiquette supprimée</source>
        <translation>タグを削除</translation>
    </message>
    <message>
        <source>Branche supprimée</source>
        <translation>ブランチを削除</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Étoile ajoutée</source>
        <translation>スターを追加</translation>
    </message>
    <message>
        <source>Rendu public</source>
        <translation>公開しました</translation>
    </message>
    <message>
        <source>Collaborateur ajouté</source>
        <translation>コラボレーターを追加</translation>
    </message>
    <message>
        <source>Wiki modifié</source>
        <translation>Wiki を編集</translation>
    </message>
    <message>
        <source>Discussion</source>
        <translation>ディスカッション</translation>
    </message>
    <message numerus="yes">
        <source>Pushs réunis : %n</source>
        <translation>
            <numerusform>%n 件のプッシュをまとめました</numerusform>
        </translation>
    </message>
    <message>
        <source>1 élément</source>
        <translation>1 件</translation>
    </message>
    <message numerus="yes">
        <source>%n éléments</source>
        <translation>
            <numerusform>%n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>modifié %1</source>
        <translation>%1に変更</translation>
    </message>
    <message>
        <source>poussé %1</source>
        <translation>%1にプッシュ</translation>
    </message>
    <message>
        <source>Archivé</source>
        <translation>アーカイブ済み</translation>
    </message>
    <message numerus="yes">
        <source>Tickets et pull requests ouverts : %n</source>
        <translation>
            <numerusform>オープンな Issue とプルリクエスト：%n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Étoiles : %n</source>
        <translation>
            <numerusform>スター：%n</numerusform>
        </translation>
    </message>
    <message>
        <source>Jeton à accès précis : seuls les dépôts de son propriétaire sont lus — pas ceux d&apos;un autre compte où vous collaborez.</source>
        <translation>細粒度トークン：所有者のリポジトリのみ読み込みます。共同作業している別アカウントのものは含みません。</translation>
    </message>
    <message>
        <source>Sans la portée « repo », seuls les dépôts publics sont lus.</source>
        <translation>「repo」スコープがないと、公開リポジトリのみ読み込みます。</translation>
    </message>
    <message>
        <source>Jeton à accès précis : un seul propriétaire est lu.</source>
        <translation>細粒度トークン：1人の所有者のみ読み込みます。</translation>
    </message>
    <message>
        <source>Portées manquantes : %1.</source>
        <translation>不足しているスコープ：%1。</translation>
    </message>
    <message>
        <source>Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>個人アカウントのプロジェクトはクラシックトークンでのみ開けます。</translation>
    </message>
    <message numerus="yes">
        <source>Cachés à ce jeton : %n. Les projets d&apos;un compte personnel ne s&apos;ouvrent qu&apos;à un jeton classique.</source>
        <translation>
            <numerusform>このトークンから隠れているもの：%n。個人アカウントのプロジェクトはクラシックトークンでのみ開けます。</numerusform>
        </translation>
    </message>
    <message>
        <source>Il manque la portée « %1 » à ce jeton pour lire vos projets.</source>
        <translation>プロジェクトを読むには、このトークンに「%1」スコープが必要です。</translation>
    </message>
    <message>
        <source>Un jeton à accès précis ne lit pas les projets d&apos;un compte personnel. Un jeton classique avec « read:project » les lit.</source>
        <translation>細粒度トークンでは個人アカウントのプロジェクトを読めません。「read:project」付きのクラシックトークンなら読めます。</translation>
    </message>
    <message>
        <source>Vos PR</source>
        <translation>あなたの PR</translation>
    </message>
    <message>
        <source>Assignés</source>
        <translation>担当</translation>
    </message>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>最終プッシュ：%1、%2</translation>
    </message>
    <message>
        <source>Verrouillé</source>
        <translation>ロック中</translation>
    </message>
    <message>
        <source>Trousseau verrouillé</source>
        <translation>キーリングがロック中</translation>
    </message>
    <message>
        <source>Le trousseau de clés est verrouillé : déverrouillez-le pour que Zarn+ lise le jeton GitHub.</source>
        <translation>キーリングがロックされています。Zarn+ が GitHub トークンを読めるようにロックを解除してください。</translation>
    </message>
    <message>
        <source>Sans trousseau</source>
        <translation>キーリングなし</translation>
    </message>
    <message>
        <source>Aucun trousseau</source>
        <translation>キーリングがありません</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés ne tourne sur ce bureau : Zarn+ ne peut ni lire ni ranger le jeton GitHub.</source>
        <translation>このデスクトップではキーリングが動作していません。Zarn+ は GitHub トークンを読むことも保存することもできません。</translation>
    </message>
    <message>
        <source>Le trousseau de clés n&apos;a pas rangé le jeton : %1</source>
        <translation>キーリングはトークンを保存しませんでした: %1</translation>
    </message>
</context>
<context>
    <name>GitHubCard</name>
    <message>
        <source>Jeton limité : une partie de GitHub n&apos;est pas lue</source>
        <translation>制限付きトークン：GitHub の一部を読めません</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Ajouter un jeton</source>
        <translation>トークンを追加</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>PR, pushs et projets, d&apos;un coup d&apos;œil.</source>
        <translation>PR、プッシュ、プロジェクトをひと目で。</translation>
    </message>
</context>
<context>
    <name>GitHubDashboard</name>
    <message>
        <source>Oublier le jeton</source>
        <translation>トークンを削除</translation>
    </message>
</context>
<context>
    <name>GitHubLastPush</name>
    <message>
        <source>Dernier push : %1, %2</source>
        <translation>最終プッシュ：%1、%2</translation>
    </message>
</context>
<context>
    <name>GitHubSectionFrame</name>
    <message>
        <source>Lecture de GitHub…</source>
        <translation>GitHub を読み込み中…</translation>
    </message>
    <message>
        <source>Les chiffres arrivent dans un instant.</source>
        <translation>まもなく数値が表示されます。</translation>
    </message>
    <message>
        <source>Des organisations masquent une partie des résultats tant que ce jeton n&apos;est pas autorisé pour leur SSO.</source>
        <translation>このトークンが SSO で承認されるまで、一部の組織は結果の一部を隠します。</translation>
    </message>
    <message>
        <source>Autoriser le jeton</source>
        <translation>トークンを承認</translation>
    </message>
</context>
<context>
    <name>GitHubShortfallBanner</name>
    <message>
        <source>Remplacer</source>
        <translation>置き換える</translation>
    </message>
    <message>
        <source>Garder ce jeton</source>
        <translation>このトークンを使い続ける</translation>
    </message>
</context>
<context>
    <name>GitHubTokenSetup</name>
    <message>
        <source>Créez un jeton</source>
        <translation>トークンを作成</translation>
    </message>
    <message>
        <source>Classique, pour tout voir : portées repo, read:org, read:project et notifications. Zarn+ ne fait que lire.</source>
        <translation>すべてを見るにはクラシック：スコープ repo、read:org、read:project、notifications。Zarn+ は読み取りのみ行います。</translation>
    </message>
    <message>
        <source>Jeton classique</source>
        <translation>クラシックトークン</translation>
    </message>
    <message>
        <source>Le jeton actuel reste en service jusqu&apos;à ce que GitHub ait vérifié le nouveau.</source>
        <translation>GitHub が新しいトークンを確認するまで、現在のトークンが使われます。</translation>
    </message>
    <message>
        <source>À accès précis : un seul propriétaire, en lecture (Contents, Issues, Pull requests, Commit statuses, Events ; Metadata d&apos;office). Sans notifications ni projets personnels.</source>
        <translation>細粒度：所有者1人、読み取り専用（Contents、Issues、Pull requests、Commit statuses、Events。Metadata は自動）。通知と個人プロジェクトは含みません。</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Collez-le ici</source>
        <translation>ここに貼り付け</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Vérification…</source>
        <translation>確認中…</translation>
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
        <translation>Gnote がインストールされていません。Zarn+ は Gnote を通してメモを読み書きします。</translation>
    </message>
    <message>
        <source>Gnote n&apos;a pas pu démarrer.</source>
        <translation>Gnote を起動できませんでした。</translation>
    </message>
</context>
<context>
    <name>GoogleCalendar</name>
    <message>
        <source>Demain</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>en cours</source>
        <translation>進行中</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>今</translation>
    </message>
    <message>
        <source>dans %1 min</source>
        <translation>%1分後</translation>
    </message>
    <message>
        <source>dans %1 h</source>
        <translation>%1時間後</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Toute la journée</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Comptes Google</source>
        <translation>Google アカウント</translation>
    </message>
    <message>
        <source>Autres comptes</source>
        <translation>その他のアカウント</translation>
    </message>
    <message>
        <source>Un compte Google Workspace porte parfois un autre nom : activez-le ici.</source>
        <translation>Google Workspace アカウントは別の名前のことがあります。ここでオンにしてください。</translation>
    </message>
    <message>
        <source>Comptes Internet…</source>
        <translation>オンラインアカウント…</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>今週は予定なし</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Autorisez l&apos;agenda depuis la carte Agenda</source>
        <translation>カレンダーカードからカレンダーを許可してください</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Aucun compte Google sur cet ordinateur</source>
        <translation>このコンピュータに Google アカウントはありません</translation>
    </message>
    <message>
        <source>Ajouter un compte</source>
        <translation>アカウントを追加</translation>
    </message>
    <message>
        <source>Aucun compte</source>
        <translation>アカウントなし</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à votre agenda</source>
        <translation>Zarn+ はカレンダーに追加することしかできません</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à l&apos;agenda</source>
        <translation>Zarn+ はカレンダーにアクセスできません</translation>
    </message>
    <message>
        <source>Google Agenda lit les agendas de cet ordinateur avec l&apos;autorisation de la carte Agenda. Accordée une fois, elle vaut pour les deux.</source>
        <translation>Google カレンダーは、カレンダーカードの許可でこのコンピュータのカレンダーを読み込みます。一度許可すれば両方に有効です。</translation>
    </message>
    <message>
        <source>Ouvrir la page Agenda</source>
        <translation>カレンダーページを開く</translation>
    </message>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Aucun agenda Google sur cet ordinateur</source>
        <translation>このコンピュータに Google カレンダーはありません</translation>
    </message>
    <message>
        <source>Ajoutez votre compte Google dans Paramètres › Comptes en ligne, avec Agendas coché. Il apparaîtra ici tout seul.</source>
        <translation>「設定 › オンラインアカウント」で Google アカウントを追加し、カレンダーにチェックを入れてください。自動的にここに表示されます。</translation>
    </message>
    <message>
        <source>Une partie de la semaine n&apos;a pas pu être lue : %1.</source>
        <translation>今週の一部を読み込めませんでした：%1。</translation>
    </message>
    <message>
        <source>Semaine lue en partie</source>
        <translation>今週は一部のみ読み込み</translation>
    </message>
    <message>
        <source>Lue en partie</source>
        <translation>一部のみ読み込み</translation>
    </message>
    <message>
        <source>Cet agenda ne peut pas être ouvert.</source>
        <translation>このカレンダーを開けません。</translation>
    </message>
    <message>
        <source>Cet agenda ne répond pas.</source>
        <translation>このカレンダーが応答しません。</translation>
    </message>
    <message>
        <source>Cet agenda n&apos;existe plus.</source>
        <translation>このカレンダーはもう存在しません。</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas : la semaine montrée est la dernière lue.</source>
        <translation>カレンダーが応答しません。表示中の週は最後に読み込んだものです。</translation>
    </message>
    <message>
        <source>Les agendas ne répondent pas</source>
        <translation>カレンダーが応答しません</translation>
    </message>
    <message>
        <source>Zarn+ les lira de nouveau d&apos;ici peu.</source>
        <translation>Zarn+ はまもなく読み込み直します。</translation>
    </message>
    <message>
        <source>Sans réponse</source>
        <translation>応答なし</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarCard</name>
    <message>
        <source>Google Agenda</source>
        <translation>Google カレンダー</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>カレンダー</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarPage</name>
    <message>
        <source>Lecture de l&apos;agenda…</source>
        <translation>カレンダーを読み込み中…</translation>
    </message>
    <message>
        <source>Un instant.</source>
        <translation>少々お待ちください。</translation>
    </message>
    <message>
        <source>Ouvrir Comptes Internet</source>
        <translation>オンラインアカウントを開く</translation>
    </message>
    <message>
        <source>Choisir un compte</source>
        <translation>アカウントを選ぶ</translation>
    </message>
    <message>
        <source>Rien cette semaine</source>
        <translation>今週は予定なし</translation>
    </message>
    <message>
        <source>Les agendas Google choisis n&apos;ont plus rien d&apos;ici sept jours.</source>
        <translation>選択した Google カレンダーには今後7日間の予定がありません。</translation>
    </message>
</context>
<context>
    <name>GoogleCalendarTabsAccessory</name>
    <message>
        <source>À venir</source>
        <translation>今後の予定</translation>
    </message>
    <message>
        <source>Agendas</source>
        <translation>カレンダー</translation>
    </message>
</context>
<context>
    <name>GoogleEventRow</name>
    <message>
        <source>Rejoindre</source>
        <translation>参加</translation>
    </message>
    <message>
        <source>Ouvrir dans Calendrier</source>
        <translation>カレンダーで開く</translation>
    </message>
</context>
<context>
    <name>HapticFeedback</name>
    <message>
        <source>Cet ordinateur ne donne pas de retour haptique.</source>
        <translation>このコンピュータには触覚フィードバックがありません。</translation>
    </message>
</context>
<context>
    <name>HomeMenu</name>
    <message>
        <source>Terminer</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil…</source>
        <translation>ホームを並べ替え…</translation>
    </message>
    <message>
        <source>Tout remettre en place</source>
        <translation>すべて元に戻す</translation>
    </message>
</context>
<context>
    <name>HowItWorksPage</name>
    <message>
        <source>Un geste, rien d&apos;autre</source>
        <translation>ジェスチャーひとつだけ</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ sort du petit trait noir. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>ポインタを画面の端に押し当ててください。
小さな黒い線から Zarn+ が現れます。離れると戻ります。
下でも上でもお好みで。端は Zarn+ メニューで変更できます。</translation>
    </message>
    <message>
        <source>Zarn+ vit dans la zone de notification. Aucune icône dans la barre des tâches.</source>
        <translation>Zarn+ は通知領域に常駐します。タスクバーにアイコンは出ません。</translation>
    </message>
    <message>
        <source>Poussez votre curseur contre le bord de l&apos;écran.
Zarn+ en sort. Éloignez-vous, il repart.
En bas ou en haut, au choix — le bord se change dans le menu Zarn+.</source>
        <translation>ポインタを画面の端に押し当ててください。
Zarn+ が出てきます。離れると戻ります。
下でも上でもお好みで — 端は Zarn+ メニューで変更できます。</translation>
    </message>
</context>
<context>
    <name>LampColumn</name>
    <message>
        <source>Éteindre le phare</source>
        <translation>ビーコンをオフ</translation>
    </message>
    <message>
        <source>Allumer le phare</source>
        <translation>ビーコンをオン</translation>
    </message>
    <message>
        <source>Saisie sécurisée</source>
        <translation>セキュア入力</translation>
    </message>
    <message>
        <source>Verr. Maj.</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Un champ de mot de passe est ouvert quelque part : le système réserve le clavier tant qu&apos;il l&apos;est.</source>
        <translation>どこかでパスワード欄が開いています。開いている間はシステムがキーボードを占有します。</translation>
    </message>
    <message>
        <source>Le témoin de la touche de verrouillage des majuscules.</source>
        <translation>Caps Lock キーのインジケータ。</translation>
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
        <translation>言語</translation>
    </message>
</context>
<context>
    <name>LanguagePage</name>
    <message>
        <source>Votre langue</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Vous pourrez la changer à tout moment, depuis la page Compte.</source>
        <translation>「アカウント」ページからいつでも変更できます。</translation>
    </message>
</context>
<context>
    <name>Mail</name>
    <message>
        <source>Lecture du courrier…</source>
        <translation>メールを読み込み中…</translation>
    </message>
    <message>
        <source>Autoriser Zarn+ à lire Mail</source>
        <translation>Zarn+ にメールの読み取りを許可</translation>
    </message>
    <message>
        <source>Rien de nouveau</source>
        <translation>新着なし</translation>
    </message>
    <message numerus="yes">
        <source>%n</source>
        <translation>
            <numerusform>%n</numerusform>
        </translation>
    </message>
    <message>
        <source>Sans objet</source>
        <translation>件名なし</translation>
    </message>
    <message>
        <source>Cet ordinateur ne peut pas lire Mail.</source>
        <translation>このコンピュータではメールを読み込めません。</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>Non installé</source>
        <translation>未インストール</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>閉じています</translation>
    </message>
    <message>
        <source>Non autorisé</source>
        <translation>許可されていません</translation>
    </message>
    <message>
        <source>Illisible ici</source>
        <translation>ここでは読めません</translation>
    </message>
    <message>
        <source>Aucune application de courriel n&apos;ouvre les liens mailto : choisissez-en une dans les applications par défaut du bureau.</source>
        <translation>mailto リンクを開くメールアプリケーションがありません。デスクトップの既定のアプリケーションで選択してください。</translation>
    </message>
    <message>
        <source>Ni Thunderbird ni Evolution n&apos;est installé.</source>
        <translation>Thunderbird も Evolution もインストールされていません。</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 はインストールされていません。</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 は終了しています。</translation>
    </message>
    <message>
        <source>Evolution ne laisse aucune autre application marquer son courrier comme lu : marquez-le dans Evolution.</source>
        <translation>Evolution では他のアプリケーションからメールを既読にできません。Evolution で既読にしてください。</translation>
    </message>
    <message>
        <source>Thunderbird ne laisse marquer son courrier comme lu que par l&apos;extension Zarn+. Ajoutez-la dans Thunderbird : Modules complémentaires et thèmes › Installer un module depuis un fichier › %1.</source>
        <translation>Thunderbird でメールを既読にできるのは Zarn+ 拡張機能だけです。Thunderbird で追加してください：アドオンとテーマ › ファイルからアドオンをインストール › %1。</translation>
    </message>
</context>
<context>
    <name>MailCard</name>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
</context>
<context>
    <name>MailDetail</name>
    <message>
        <source>Rien de nouveau.</source>
        <translation>新着はありません。</translation>
    </message>
    <message>
        <source>Tout lire</source>
        <translation>すべて読む</translation>
    </message>
    <message>
        <source>Écrire</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 は終了しています。</translation>
    </message>
    <message>
        <source>Zarn+ lit la boîte de réception à travers %1 : il doit tourner pour répondre.</source>
        <translation>Zarn+ は %1 を通じて受信トレイを読みます。応答するには起動している必要があります。</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 を開く</translation>
    </message>
</context>
<context>
    <name>MailRow</name>
    <message>
        <source>Ouvrir dans %1</source>
        <translation>%1 で開く</translation>
    </message>
</context>
<context>
    <name>MasterRow</name>
    <message>
        <source>La LED clignote quand je tape</source>
        <translation>入力時に LED が点滅</translation>
    </message>
</context>
<context>
    <name>MessageSourceSwitch</name>
    <message>
        <source>Messagerie</source>
        <translation>メッセージング</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>📷 Photo</source>
        <translation>📷 写真</translation>
    </message>
    <message>
        <source>🎬 Vidéo</source>
        <translation>🎬 ビデオ</translation>
    </message>
    <message>
        <source>🎤 Audio</source>
        <translation>🎤 オーディオ</translation>
    </message>
    <message>
        <source>📄 PDF</source>
        <translation>📄 PDF</translation>
    </message>
    <message>
        <source>📎 Pièce jointe</source>
        <translation>📎 添付ファイル</translation>
    </message>
    <message>
        <source>Pièce jointe</source>
        <translation>添付ファイル</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>システムが Zarn+ によるメッセージの操作を妨げています。</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>送信できませんでした。</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>Vous : %1</source>
        <translation>自分：%1</translation>
    </message>
    <message>
        <source>Écrire, puis ouvrir WhatsApp…</source>
        <translation>書いてから WhatsApp を開く…</translation>
    </message>
    <message>
        <source>Répondre…</source>
        <translation>返信…</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;accepte pas d&apos;envoi extérieur : la conversation s&apos;ouvre, le message écrit.</source>
        <translation>WhatsApp は外部からの送信を受け付けません。メッセージを入力した状態で会話が開きます。</translation>
    </message>
    <message>
        <source>Envoyer</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Ouvrir dans WhatsApp</source>
        <translation>WhatsApp で開く</translation>
    </message>
    <message>
        <source>Lecture des conversations…</source>
        <translation>会話を読み込み中…</translation>
    </message>
    <message>
        <source>%1 n&apos;a jamais servi sur cet ordinateur.</source>
        <translation>%1 はこのコンピュータで使われたことがありません。</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos conversations.</source>
        <translation>Zarn+ は会話にアクセスできません。</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas de réglage d&apos;accès aux conversations : rendez la base lisible par votre compte.</source>
        <translation>システムに会話へのアクセス設定はありません。データベースをあなたのアカウントで読めるようにしてください。</translation>
    </message>
    <message>
        <source>📍 Position</source>
        <translation>📍 位置情報</translation>
    </message>
    <message>
        <source>🙂 Autocollant</source>
        <translation>🙂 ステッカー</translation>
    </message>
    <message>
        <source>↩︎ Message supprimé</source>
        <translation>↩︎ メッセージは削除されました</translation>
    </message>
    <message>
        <source>Ce correspondant n&apos;a pas de numéro utilisable.</source>
        <translation>この連絡先には使える番号がありません。</translation>
    </message>
    <message>
        <source>WhatsApp n&apos;a pas répondu.</source>
        <translation>WhatsApp が応答しませんでした。</translation>
    </message>
    <message>
        <source>La base de %1 est endommagée : Zarn+ ne peut pas la lire.</source>
        <translation>%1 のデータベースが破損しているため、Zarn+ は読み込めません。</translation>
    </message>
    <message>
        <source>Messages ne peut pas envoyer de message depuis cet ordinateur.</source>
        <translation>このコンピュータからはメッセージでメッセージを送信できません。</translation>
    </message>
    <message>
        <source>KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone.</source>
        <translation>KDE Connect が動作していません。起動すると電話の SMS を読めます。</translation>
    </message>
    <message>
        <source>Aucun téléphone n&apos;est associé à KDE Connect.</source>
        <translation>KDE Connect とペアリングされた電話がありません。</translation>
    </message>
    <message>
        <source>Votre téléphone n&apos;est pas joignable : il est éteint ou hors du réseau.</source>
        <translation>電話に接続できません。電源が切れているか、ネットワーク外にあります。</translation>
    </message>
    <message>
        <source>KDE Connect n&apos;a pas répondu.</source>
        <translation>KDE Connect から応答がありませんでした。</translation>
    </message>
</context>
<context>
    <name>MessagesStrip</name>
    <message>
        <source>Aucune conversation.</source>
        <translation>会話はありません。</translation>
    </message>
</context>
<context>
    <name>MessagesTroubleView</name>
    <message>
        <source>Vos conversations sont dans un fichier que votre compte ne peut pas lire.</source>
        <translation>会話は、あなたのアカウントでは読めないファイルにあります。</translation>
    </message>
</context>
<context>
    <name>MessagesView</name>
    <message>
        <source>Tout lire</source>
        <translation>すべて読む</translation>
    </message>
</context>
<context>
    <name>Modules</name>
    <message>
        <source>Compte</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>Connexion et synchronisation</source>
        <translation>サインインと同期</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Google Agenda</source>
        <translation>Google カレンダー</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>今週</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>クリップボード</translation>
    </message>
    <message>
        <source>Tout ce que vous avez copié</source>
        <translation>コピーしたものすべて</translation>
    </message>
    <message>
        <source>Horloges</source>
        <translation>時計</translation>
    </message>
    <message>
        <source>L&apos;heure dans d&apos;autres villes</source>
        <translation>ほかの都市の時刻</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>連絡先</translation>
    </message>
    <message>
        <source>Appeler, écrire, FaceTime</source>
        <translation>電話、メッセージ、FaceTime</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>カウントダウン</translation>
    </message>
    <message>
        <source>Les jours jusqu&apos;à une date</source>
        <translation>ある日までの日数</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>辞書</translation>
    </message>
    <message>
        <source>Définir un mot, convertir, calculer</source>
        <translation>単語の定義、換算、計算</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Sessions de concentration et pauses</source>
        <translation>集中セッションと休憩</translation>
    </message>
    <message>
        <source>Pull requests, activité, projets</source>
        <translation>プルリクエスト、アクティビティ、プロジェクト</translation>
    </message>
    <message>
        <source>Zavuz</source>
        <translation>Zavuz</translation>
    </message>
    <message>
        <source>La LED du clavier</source>
        <translation>キーボードの LED</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Boîte de réception</source>
        <translation>受信箱</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>会話</translation>
    </message>
    <message>
        <source>Mois</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Le mois et ses jours pris</source>
        <translation>月と予定のある日</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Nimbo+</source>
        <translation>Nimbo+</translation>
    </message>
    <message>
        <source>Scènes et palettes du bureau</source>
        <translation>デスクトップのシーンとパレット</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Vos notes Apple</source>
        <translation>Apple のメモ</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>最近使った項目</translation>
    </message>
    <message>
        <source>Fichiers ouverts récemment</source>
        <translation>最近開いたファイル</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>À faire aujourd&apos;hui</source>
        <translation>今日やること</translation>
    </message>
    <message>
        <source>Safari</source>
        <translation>Safari</translation>
    </message>
    <message>
        <source>Onglets ouverts</source>
        <translation>開いているタブ</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>シェルフ</translation>
    </message>
    <message>
        <source>Fichiers de passage</source>
        <translation>一時置きのファイル</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Lancer un raccourci</source>
        <translation>ショートカットを実行</translation>
    </message>
    <message>
        <source>Moniteur</source>
        <translation>モニタ</translation>
    </message>
    <message>
        <source>Processeur et mémoire</source>
        <translation>プロセッサとメモリ</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Réglages rapides</source>
        <translation>クイック設定</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>やること</translation>
    </message>
    <message>
        <source>Vos listes de tâches</source>
        <translation>タスクリスト</translation>
    </message>
    <message>
        <source>Pipette, capture, focus et bloc-notes</source>
        <translation>カラーピッカー、キャプチャ、フォーカス、メモ帳</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>Votre ville</source>
        <translation>あなたの都市</translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message>
        <source>Swap : aucun</source>
        <translation>スワップ：なし</translation>
    </message>
    <message>
        <source>Swap : %@</source>
        <translation>スワップ：%@</translation>
    </message>
    <message>
        <source>%@ au plus chaud</source>
        <translation>最高 %@</translation>
    </message>
    <message>
        <source>Pression normale</source>
        <translation>プレッシャー：正常</translation>
    </message>
    <message>
        <source>Pression élevée</source>
        <translation>プレッシャー：高</translation>
    </message>
    <message>
        <source>Pression critique</source>
        <translation>プレッシャー：危険</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Un peu élevée</source>
        <translation>やや高い</translation>
    </message>
    <message>
        <source>Élevée</source>
        <translation>高い</translation>
    </message>
    <message>
        <source>Critique</source>
        <translation>危険</translation>
    </message>
    <message>
        <source>En charge</source>
        <translation>充電中</translation>
    </message>
    <message>
        <source>Chargée</source>
        <translation>充電完了</translation>
    </message>
    <message>
        <source>Sur secteur</source>
        <translation>電源接続</translation>
    </message>
    <message>
        <source>Sur batterie</source>
        <translation>バッテリー</translation>
    </message>
    <message>
        <source>Un seul capteur</source>
        <translation>センサー1個</translation>
    </message>
    <message>
        <source>%lld capteurs</source>
        <translation>センサー%lld個</translation>
    </message>
    <message>
        <source>%@ sur %@</source>
        <translation>%@/%@</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
    <message>
        <source>%@ libres</source>
        <translation>空き %@</translation>
    </message>
    <message>
        <source>Allumé depuis %@</source>
        <translation>起動から %@</translation>
    </message>
    <message>
        <source>%@ tr/min</source>
        <translation>%@ rpm</translation>
    </message>
    <message>
        <source>Ce système n&apos;offre pas d&apos;accès au contrôleur de gestion système.</source>
        <translation>このシステムではシステム管理コントローラにアクセスできません。</translation>
    </message>
</context>
<context>
    <name>MonitorActivityButton</name>
    <message>
        <source>Moniteur système</source>
        <translation>システムモニタ</translation>
    </message>
</context>
<context>
    <name>MonitorCard</name>
    <message>
        <source>Mémoire</source>
        <translation>メモリ</translation>
    </message>
</context>
<context>
    <name>MonitorCoreBars</name>
    <message>
        <source>Cœurs</source>
        <translation>コア</translation>
    </message>
</context>
<context>
    <name>MonitorCoresBlock</name>
    <message>
        <source>Cœurs</source>
        <translation>コア</translation>
    </message>
    <message>
        <source>%lld de performance</source>
        <translation>高性能 %lld</translation>
    </message>
    <message>
        <source>%lld d&apos;efficacité</source>
        <translation>高効率 %lld</translation>
    </message>
</context>
<context>
    <name>MonitorHeader</name>
    <message>
        <source>Moniteur</source>
        <translation>モニタ</translation>
    </message>
</context>
<context>
    <name>MonitorMemoryBlock</name>
    <message>
        <source>Mémoire</source>
        <translation>メモリ</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>アプリ</translation>
    </message>
    <message>
        <source>Câblée</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Compressée</source>
        <translation>圧縮</translation>
    </message>
    <message>
        <source>En cache</source>
        <translation>キャッシュ</translation>
    </message>
</context>
<context>
    <name>MonitorPercent</name>
    <message>
        <source>Processeur</source>
        <translation>プロセッサ</translation>
    </message>
</context>
<context>
    <name>MonitorProcessorBlock</name>
    <message>
        <source>Processeur</source>
        <translation>プロセッサ</translation>
    </message>
    <message>
        <source>Dernière minute</source>
        <translation>直近1分</translation>
    </message>
</context>
<context>
    <name>MonitorTemperatureBadge</name>
    <message>
        <source>Température du processeur</source>
        <translation>プロセッサ温度</translation>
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
        <translation>システムの温度状態</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>Semaine %1</source>
        <translation>第%1週</translation>
    </message>
    <message>
        <source>Lu dans l&apos;agenda de cet ordinateur, seulement quand le mois est à l&apos;écran. Rien n&apos;en sort.</source>
        <translation>月が表示されている間だけ、このコンピュータのカレンダーから読み込みます。外部には出ません。</translation>
    </message>
    <message>
        <source>Le système ne laisse Zarn+ qu&apos;ajouter à l&apos;agenda : les points restent éteints.</source>
        <translation>システムは Zarn+ にカレンダーへの追加しか許可していません。ドットは消えたままです。</translation>
    </message>
    <message>
        <source>Sans accès à l&apos;agenda, les points restent éteints. L&apos;accès se donne depuis la carte Agenda.</source>
        <translation>カレンダーへのアクセスがないとドットは消えたままです。アクセスはカレンダーカードから許可できます。</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points sont ceux du dernier relevé.</source>
        <translation>カレンダーサービスが応答しません。点は前回読み込んだときのものです。</translation>
    </message>
    <message>
        <source>Le service des agendas ne répond pas : les points viendront quand il répondra.</source>
        <translation>カレンダーサービスが応答しません。応答があればドットが表示されます。</translation>
    </message>
</context>
<context>
    <name>MonthSettingsPage</name>
    <message>
        <source>Points des jours pris</source>
        <translation>予定のある日にドット</translation>
    </message>
    <message>
        <source>Début de semaine</source>
        <translation>週の始まり</translation>
    </message>
    <message>
        <source>Ouvrir l&apos;Agenda</source>
        <translation>カレンダーを開く</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Connexion à %1…</source>
        <translation>%1 に接続中…</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas installé.</source>
        <translation>%1 はインストールされていません。</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter %1.</source>
        <translation>システムが Zarn+ による %1 の操作を妨げています。</translation>
    </message>
    <message>
        <source>%1 est fermé.</source>
        <translation>%1 は未起動</translation>
    </message>
    <message>
        <source>Rien en lecture.</source>
        <translation>再生中の曲はありません。</translation>
    </message>
    <message>
        <source>Utiliser %1</source>
        <translation>%1 を使う</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Le bus de session refuse les messages de Zarn+ à %1 : une règle de la configuration de D-Bus, ou %1 lui-même, les interdit.</source>
        <translation>セッションバスが Zarn+ から %1 へのメッセージを拒否しています。D-Bus の設定のルール、または %1 自身が禁止しています。</translation>
    </message>
</context>
<context>
    <name>MusicCard</name>
    <message>
        <source>Rien en lecture.</source>
        <translation>再生中の曲はありません。</translation>
    </message>
</context>
<context>
    <name>MusicSourcePicker</name>
    <message>
        <source>Lecteur</source>
        <translation>プレーヤー</translation>
    </message>
</context>
<context>
    <name>MusicSourceSwitch</name>
    <message>
        <source>Lecteur</source>
        <translation>プレーヤー</translation>
    </message>
</context>
<context>
    <name>NewReminderField</name>
    <message>
        <source>Nouveau rappel…</source>
        <translation>新規リマインダー…</translation>
    </message>
</context>
<context>
    <name>NimboPlus</name>
    <message>
        <source>Atmosphère</source>
        <translation>アトモスフィア</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>ジオメトリ</translation>
    </message>
    <message>
        <source>Fluide</source>
        <translation>フルイド</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>Palette personnalisée</source>
        <translation>カスタムパレット</translation>
    </message>
    <message>
        <source>Allumer pour animer le bureau avec %1.</source>
        <translation>オンにすると %1 でデスクトップを動かします。</translation>
    </message>
</context>
<context>
    <name>NimboPlusDetail</name>
    <message>
        <source>Nimbo+ n&apos;est pas installé</source>
        <translation>Nimbo+ はインストールされていません</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>オンにする</translation>
    </message>
    <message>
        <source>Nimbo+ est éteint</source>
        <translation>Nimbo+ はオフです</translation>
    </message>
    <message>
        <source>Intensité</source>
        <translation>強さ</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>速さ</translation>
    </message>
</context>
<context>
    <name>NotchTimerView</name>
    <message>
        <source>Session Focus, %1 restantes</source>
        <translation>フォーカスセッション、残り %1</translation>
    </message>
</context>
<context>
    <name>NotchWingTarget</name>
    <message>
        <source>Session Focus en cours</source>
        <translation>フォーカスセッション中</translation>
    </message>
    <message>
        <source>Lecture en cours</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Ouvre le lecteur dans Zarn+</source>
        <translation>Zarn+ でプレーヤーを開きます</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>Nouvelle note</source>
        <translation>新規メモ</translation>
    </message>
</context>
<context>
    <name>NotesDetail</name>
    <message>
        <source>Une idée, un numéro, une ligne à ne pas perdre…</source>
        <translation>アイデア、番号、忘れたくない一行…</translation>
    </message>
    <message>
        <source>Enregistré au fil de la frappe</source>
        <translation>入力するたびに保存</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, en lecture seule</source>
        <translation>メモが長すぎます：冒頭のみ、読み取り専用</translation>
    </message>
    <message>
        <source>Collage coupé à %L1 caractères</source>
        <translation>貼り付けを %L1 文字で切り詰めました</translation>
    </message>
    <message>
        <source>Note trop longue : son début seul, non synchronisée</source>
        <translation>メモが長すぎます：冒頭のみ表示、同期されません</translation>
    </message>
    <message>
        <source>Note trop longue pour être synchronisée</source>
        <translation>メモが長すぎて同期できません</translation>
    </message>
    <message>
        <source>Note pleine : %L1 caractères au plus</source>
        <translation>メモがいっぱいです：最大 %L1 文字</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Retour</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>始める</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>続ける</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>PanelEdge</name>
    <message>
        <source>En bas</source>
        <translation>下</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>上</translation>
    </message>
    <message>
        <source>À gauche</source>
        <translation>左</translation>
    </message>
    <message>
        <source>À droite</source>
        <translation>右</translation>
    </message>
</context>
<context>
    <name>PanelSignInView</name>
    <message>
        <source>Connectez-vous</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable.</source>
        <translation>アカウントサービスに接続できません。</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>アカウントがあれば、設定を別のコンピュータに引き継げます。</translation>
    </message>
    <message>
        <source>Utiliser Zarn+ sans compte</source>
        <translation>アカウントなしで Zarn+ を使う</translation>
    </message>
    <message>
        <source>Connexion…</source>
        <translation>サインイン中…</translation>
    </message>
    <message>
        <source>Continuer avec Google</source>
        <translation>Google で続ける</translation>
    </message>
    <message>
        <source>ou</source>
        <translation>または</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>you@example.jp</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>6文字以上</translation>
    </message>
</context>
<context>
    <name>Pasteboard</name>
    <message>
        <source>Rien n&apos;a été collé : l&apos;application qui a copié ne répond pas</source>
        <translation>何も貼り付けられませんでした：コピー元のアプリケーションが応答しません</translation>
    </message>
    <message>
        <source>Rien n&apos;a été collé : le texte copié est trop long</source>
        <translation>何も貼り付けられませんでした：コピーしたテキストが長すぎます</translation>
    </message>
</context>
<context>
    <name>PermissionProbe</name>
    <message>
        <source>Aucun carnet de contacts n&apos;est accessible ici.</source>
        <translation>ここではアドレス帳にアクセスできません。</translation>
    </message>
    <message>
        <source>Les comptes en ligne ne se règlent pas sur ce bureau.</source>
        <translation>このデスクトップではオンラインアカウントを管理できません。</translation>
    </message>
    <message>
        <source>Ce système ne permet pas de piloter vos applications.</source>
        <translation>このシステムではアプリを操作できません。</translation>
    </message>
    <message>
        <source>Messages n&apos;est pas installé sur ce système.</source>
        <translation>このシステムにメッセージはインストールされていません。</translation>
    </message>
    <message>
        <source>Aucun agenda n&apos;est accessible ici.</source>
        <translation>ここではカレンダーにアクセスできません。</translation>
    </message>
    <message>
        <source>Aucune liste de rappels n&apos;est accessible ici.</source>
        <translation>ここではリマインダーリストにアクセスできません。</translation>
    </message>
    <message>
        <source>Le serveur X ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>X サーバーが Zarn+ にキー入力を知らせません。ビーコンはキー入力に合わせられません。</translation>
    </message>
    <message>
        <source>Cette session ne montre pas la frappe à Zarn+ : le phare ne peut pas la suivre.</source>
        <translation>このセッションは Zarn+ にキー入力を知らせません。ビーコンはキー入力に合わせられません。</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Accordé.</source>
        <translation>許可済み。</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>開く</translation>
    </message>
</context>
<context>
    <name>Permissions</name>
    <message>
        <source>Messages</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Musique</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
</context>
<context>
    <name>PermissionsPage</name>
    <message>
        <source>Quelques autorisations</source>
        <translation>いくつかの許可</translation>
    </message>
    <message>
        <source>Accordez tout maintenant, une bonne fois : Zarn+ ne vous en redemandera pas en plein usage. Rien n&apos;envoie rien nulle part. Tout ce qu&apos;il lit reste sur cet ordinateur.</source>
        <translation>今すべて許可しておけば、作業中に Zarn+ が再び尋ねることはありません。何も外部に送信されません。読み込んだものはすべてこのコンピュータに残ります。</translation>
    </message>
    <message>
        <source>Demande en cours…</source>
        <translation>リクエスト中…</translation>
    </message>
    <message>
        <source>Tout autoriser</source>
        <translation>すべて許可</translation>
    </message>
</context>
<context>
    <name>PinButton</name>
    <message>
        <source>Détacher la barre</source>
        <translation>バーの固定を解除</translation>
    </message>
    <message>
        <source>Garder la barre ouverte</source>
        <translation>バーを開いたままにする</translation>
    </message>
</context>
<context>
    <name>PlayButton</name>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>再生</translation>
    </message>
</context>
<context>
    <name>PlaybackButton</name>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>再生</translation>
    </message>
</context>
<context>
    <name>QuickActions</name>
    <message>
        <source>Envoyé à %@</source>
        <translation>%@ に送信しました</translation>
    </message>
    <message>
        <source>Le système empêche Zarn+ de piloter Messages.</source>
        <translation>システムが Zarn+ によるメッセージの操作を妨げています。</translation>
    </message>
    <message>
        <source>L&apos;envoi a échoué.</source>
        <translation>送信できませんでした。</translation>
    </message>
    <message>
        <source>Copié</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>« %@ » copié</source>
        <translation>「%@」をコピーしました</translation>
    </message>
</context>
<context>
    <name>ReadyPage</name>
    <message>
        <source>Tout est prêt</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Alt + Espace</source>
        <translation>Alt + Space</translation>
    </message>
    <message>
        <source>. Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.</source>
        <translation>。Zarn+ は通知領域に常駐し、タスクバーにアイコンは出ません。</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou frappez %1</source>
        <translation>ポインタを端に押し当てるか、%1 を押してください</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord (%1 est pris par une autre application)</source>
        <translation>ポインタを画面の端に押し当ててください（%1 は別のアプリケーションが使用中です）</translation>
    </message>
    <message>
        <source>Poussez le curseur contre le bord, ou lancez « %1 » par un raccourci clavier du bureau</source>
        <translation>ポインタを端に押し当てるか、デスクトップのキーボードショートカットで「%1」を実行します</translation>
    </message>
</context>
<context>
    <name>RecentRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>ファイルマネージャで表示</translation>
    </message>
</context>
<context>
    <name>Recents</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨日</translation>
    </message>
    <message>
        <source>Cette semaine</source>
        <translation>今週</translation>
    </message>
    <message>
        <source>Plus tôt</source>
        <translation>それ以前</translation>
    </message>
</context>
<context>
    <name>RecentsDetail</name>
    <message>
        <source>Filtrer les récents</source>
        <translation>最近の項目を絞り込む</translation>
    </message>
    <message>
        <source>Lecture de l&apos;index…</source>
        <translation>インデックスを読み込み中…</translation>
    </message>
    <message>
        <source>Aucun fichier récent</source>
        <translation>最近のファイルはありません</translation>
    </message>
    <message>
        <source>Rien ne correspond</source>
        <translation>一致する項目はありません</translation>
    </message>
</context>
<context>
    <name>RecipientPicker</name>
    <message>
        <source>Envoyer à…</source>
        <translation>送信先…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Aucune conversation à proposer.</source>
        <translation>候補の会話はありません。</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Marquer comme fait</source>
        <translation>完了にする</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>En retard</source>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Sans date</source>
        <translation>日付なし</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Sans titre</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Zarn+ ne peut qu&apos;ajouter à vos rappels.</source>
        <translation>Zarn+ はリマインダーに追加することしかできません。</translation>
    </message>
    <message>
        <source>Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour les voir ici.</source>
        <translation>システムは「追加のみ」を許可しています。ここで見るには「フルアクセス」に切り替えてください。</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos rappels.</source>
        <translation>Zarn+ はリマインダーにアクセスできません。</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>ここに表示するためだけに読み込まれます。</translation>
    </message>
    <message>
        <source>En retard · %1</source>
        <translation>期限切れ · %1</translation>
    </message>
    <message>
        <source>Rappel non enregistré : aucune liste n&apos;accueille les nouveaux rappels.</source>
        <translation>リマインダーは保存されませんでした：新しいリマインダーを受け付けるリストがありません。</translation>
    </message>
    <message>
        <source>Rappel non enregistré : la liste des nouveaux rappels ne répond pas.</source>
        <translation>リマインダーは保存されませんでした：新しいリマインダーのリストが応答しません。</translation>
    </message>
    <message>
        <source>Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés.</source>
        <translation>一部のリマインダーリストが応答しません。最後に読み込んだリマインダーを表示しています。</translation>
    </message>
    <message>
        <source>Pas marqué comme fait, sa liste ne répond pas : %1</source>
        <translation>完了にできませんでした。リストが応答しません: %1</translation>
    </message>
    <message>
        <source>La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l&apos;enregistrer.</source>
        <translation>新しいリマインダーのリストが応答しません。最終的に保存されれば、このリマインダーが表示されます。</translation>
    </message>
</context>
<context>
    <name>RemindersDetail</name>
    <message>
        <source>Ouvrir les Paramètres</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Rien à faire. Profitez-en.</source>
        <translation>やることはありません。ひと休みしましょう。</translation>
    </message>
    <message>
        <source>Les listes de rappels ne répondent pas.</source>
        <translation>リマインダーリストが応答しません。</translation>
    </message>
    <message>
        <source>Elles seront lues de nouveau dès qu&apos;elles répondront.</source>
        <translation>応答があり次第、もう一度読み込みます。</translation>
    </message>
</context>
<context>
    <name>Safari</name>
    <message>
        <source>Ajouté à la liste de lecture</source>
        <translation>リーディングリストに追加しました</translation>
    </message>
    <message>
        <source>Lecture seule : la session que %1 a enregistrée %2.</source>
        <translation>読み取り専用：%1 が %2 に保存したセッションです。</translation>
    </message>
</context>
<context>
    <name>SafariDetail</name>
    <message>
        <source>Ouvrez-le pour retrouver vos onglets ici.</source>
        <translation>開くとここにタブが表示されます。</translation>
    </message>
    <message>
        <source>Aucun onglet</source>
        <translation>タブはありません</translation>
    </message>
    <message>
        <source>Filtrer les onglets</source>
        <translation>タブを絞り込む</translation>
    </message>
    <message>
        <source>Aucun onglet ne correspond.</source>
        <translation>一致するタブはありません。</translation>
    </message>
    <message>
        <source>%1 est fermé</source>
        <translation>%1 は閉じています</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Navigateur introuvable</source>
        <translation>ブラウザが見つかりません</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a trouvé ni Firefox ni un navigateur de la famille Chromium sur cet ordinateur.</source>
        <translation>このコンピュータに Firefox も Chromium 系のブラウザも見つかりませんでした。</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ est nécessaire</source>
        <translation>Zarn+ 拡張機能が必要です</translation>
    </message>
    <message>
        <source>Onglets illisibles</source>
        <translation>タブを読み取れません</translation>
    </message>
    <message>
        <source>%1 est ouvert, mais sans page.</source>
        <translation>%1 は開いていますが、ページがありません。</translation>
    </message>
</context>
<context>
    <name>SafariTabRow</name>
    <message>
        <source>Fermer l&apos;onglet</source>
        <translation>タブを閉じる</translation>
    </message>
</context>
<context>
    <name>ScreenCapture</name>
    <message>
        <source>Aucun portail de bureau ne répond : Zarn+ ne peut pas capturer l&apos;écran dans cette session Wayland.</source>
        <translation>デスクトップポータルが応答しません：この Wayland セッションでは Zarn+ は画面をキャプチャできません。</translation>
    </message>
    <message>
        <source>Le portail de ce bureau ne sait pas capturer l&apos;écran : Zarn+ ne peut pas le faire dans cette session Wayland.</source>
        <translation>このデスクトップのポータルは画面をキャプチャできません：この Wayland セッションでは Zarn+ はキャプチャできません。</translation>
    </message>
</context>
<context>
    <name>ScriptEngine</name>
    <message>
        <source>Le script n&apos;a rendu ni résultat ni erreur.</source>
        <translation>スクリプトは結果もエラーも返しませんでした。</translation>
    </message>
    <message>
        <source>Ce bureau ne permet pas de piloter d&apos;autres applications.</source>
        <translation>このデスクトップでは他のアプリを操作できません。</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copié</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Dépôt</source>
        <translation>シェルフ</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>フォルダ</translation>
    </message>
</context>
<context>
    <name>SearchLoupe</name>
    <message>
        <source>Chercher</source>
        <translation>検索</translation>
    </message>
</context>
<context>
    <name>SearchResults</name>
    <message>
        <source>Rien ne correspond à « %1 »</source>
        <translation>「%1」に一致するものはありません</translation>
    </message>
    <message>
        <source>Zarn+ cherche dans ce que vous avez copié, déposé et reçu.</source>
        <translation>Zarn+ はコピー、ドロップ、受信したものを検索します。</translation>
    </message>
</context>
<context>
    <name>SessionPasswordWindow</name>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Zarn+ veut %1.</source>
        <translation>Zarn+ が%1しようとしています。</translation>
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
        <translation>コピー</translation>
    </message>
    <message>
        <source>Envoyer à…</source>
        <translation>送信先…</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source>^[%lld fichier](inflect: true)</source>
        <translation>
            <numerusform>%lld 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>フォルダ</translation>
    </message>
</context>
<context>
    <name>ShelfCard</name>
    <message>
        <source>Dépôt</source>
        <translation>シェルフ</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>ドロップするには離す</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>ここにファイルをドラッグ</translation>
    </message>
    <message>
        <source>Glissez ici</source>
        <translation>ここにドラッグ</translation>
    </message>
</context>
<context>
    <name>ShelfDetail</name>
    <message>
        <source>Lâchez pour déposer</source>
        <translation>ドロップするには離す</translation>
    </message>
    <message>
        <source>Glissez des fichiers ici</source>
        <translation>ここにファイルをドラッグ</translation>
    </message>
    <message>
        <source>Ils restent à portée, même après un redémarrage, sans être copiés.
Glissez-les hors de Zarn+ pour les reprendre.</source>
        <translation>再起動後も、コピーされずに手元に残ります。
Zarn+ の外へドラッグすると取り出せます。</translation>
    </message>
    <message>
        <source>Vider</source>
        <translation>空にする</translation>
    </message>
</context>
<context>
    <name>ShelfRow</name>
    <message>
        <source>Montrer dans le gestionnaire de fichiers</source>
        <translation>ファイルマネージャで表示</translation>
    </message>
    <message>
        <source>Retirer du dépôt</source>
        <translation>シェルフから削除</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Double-clic : ouvrir dans Raccourcis</source>
        <translation>ダブルクリック：ショートカットで開く</translation>
    </message>
    <message>
        <source>Retirer des favoris</source>
        <translation>お気に入りから削除</translation>
    </message>
    <message>
        <source>Ajouter aux favoris</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Lancer</source>
        <translation>実行</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>Raccourcis est introuvable</source>
        <translation>ショートカットが見つかりません</translation>
    </message>
    <message>
        <source>« %@ » ne répond pas</source>
        <translation>「%@」が応答しません</translation>
    </message>
    <message>
        <source>« %@ » a échoué</source>
        <translation>「%@」が失敗しました</translation>
    </message>
    <message>
        <source>Raccourci terminé</source>
        <translation>ショートカットが完了しました</translation>
    </message>
    <message>
        <source>Rien ne correspond à « %@ »</source>
        <translation>「%@」に一致するものはありません</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Chercher un raccourci</source>
        <translation>ショートカットを検索</translation>
    </message>
    <message>
        <source>Aucun raccourci</source>
        <translation>ショートカットはありません</translation>
    </message>
    <message>
        <source>Ouvrir Raccourcis</source>
        <translation>ショートカットを開く</translation>
    </message>
    <message>
        <source>Favoris</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>Tous</source>
        <translation>すべて</translation>
    </message>
</context>
<context>
    <name>SignInForm</name>
    <message>
        <source>Compte Zarn+</source>
        <translation>Zarn+ アカウント</translation>
    </message>
    <message>
        <source>Un compte garde vos réglages d&apos;un ordinateur à l&apos;autre.</source>
        <translation>アカウントがあれば、設定を別のコンピュータに引き継げます。</translation>
    </message>
    <message>
        <source>vous@exemple.fr</source>
        <translation>you@example.jp</translation>
    </message>
    <message>
        <source>Au moins 6 caractères</source>
        <translation>6文字以上</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Créer un compte</source>
        <translation>アカウントを作成</translation>
    </message>
</context>
<context>
    <name>SignalLamp</name>
    <message>
        <source>En sommeil</source>
        <translation>スリープ中</translation>
    </message>
    <message>
        <source>Clavier confisqué</source>
        <translation>キーボード占有中</translation>
    </message>
    <message>
        <source>La frappe éclaire</source>
        <translation>入力で点灯</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Le phare a besoin de l&apos;autorisation « Surveillance de l&apos;entrée ».</source>
        <translation>ビーコンには「入力監視」の許可が必要です。</translation>
    </message>
    <message>
        <source>Autoriser</source>
        <translation>許可</translation>
    </message>
    <message>
        <source>Le serveur X refuse l&apos;écoute du clavier à Zarn+ : la surveillance de l&apos;entrée n&apos;est pas accordée.</source>
        <translation>X サーバが Zarn+ のキーボード監視を拒否しています。入力監視は許可されていません。</translation>
    </message>
    <message>
        <source>Autorisation accordée : le système l&apos;applique au prochain lancement de Zarn+.</source>
        <translation>許可されました。次回 Zarn+ の起動時に適用されます。</translation>
    </message>
    <message>
        <source>Relancer</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Aucune lampe trouvée sur cet ordinateur : clavier sans témoin, ou session distante.</source>
        <translation>このコンピュータにランプがありません。インジケータのないキーボードか、リモートセッションです。</translation>
    </message>
    <message>
        <source>Prêt : la LED répond à chaque touche.</source>
        <translation>準備完了：キーを押すたびに LED が反応します。</translation>
    </message>
    <message>
        <source>Aucun témoin ni bord à faire battre.</source>
        <translation>点滅させるインジケータも端もありません。</translation>
    </message>
    <message>
        <source>Les claviers refusent Zarn+ : il faut pouvoir écrire dans /dev/input (groupe « input »), puis rouvrir la session.</source>
        <translation>キーボードが Zarn+ を拒否しました: /dev/input への書き込み権限（「input」グループ）が必要です。その後、セッションを開き直してください。</translation>
    </message>
    <message>
        <source>Aucun clavier à témoin Verr. Maj. n&apos;est accessible.</source>
        <translation>Caps Lock ランプ付きのキーボードにアクセスできません。</translation>
    </message>
</context>
<context>
    <name>SignalsDetail</name>
    <message>
        <source>Un éclat du témoin Verr. Maj. à chaque touche frappée. Zarn+ ne lit pas ce que vous tapez : le signal qu&apos;il reçoit ne porte aucun caractère.</source>
        <translation>キーを押すたびに Caps Lock ランプが光ります。Zarn+ は入力内容を読みません。受け取る信号に文字は含まれません。</translation>
    </message>
</context>
<context>
    <name>SignedInView</name>
    <message>
        <source>Se déconnecter</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>Synchroniser maintenant</source>
        <translation>今すぐ同期</translation>
    </message>
    <message>
        <source>Aucun trousseau de clés déverrouillé : la session ne sera pas gardée après la fermeture de Zarn+.</source>
        <translation>ロック解除されたキーリングがありません: Zarn+ を終了するとセッションは保持されません。</translation>
    </message>
</context>
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>画面の端に。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Space</translation>
    </message>
    <message>
        <source>, ou le curseur contre le bord bas</source>
        <translation>、またはポインタを下端に押し当てる</translation>
    </message>
    <message>
        <source>Bienvenue et autorisations…</source>
        <translation>ようこそと許可…</translation>
    </message>
    <message>
        <source>Ce que le système doit accorder à Zarn+</source>
        <translation>システムが Zarn+ に許可すべきこと</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Le bord où Zarn+ se pose</source>
        <translation>Zarn+ を置く端</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>下</translation>
    </message>
    <message>
        <source>En haut</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Zarn+ redémarre dans la langue choisie</source>
        <translation>Zarn+ は選んだ言語で再起動します</translation>
    </message>
    <message>
        <source>Automatique (la langue du système)</source>
        <translation>自動（システムの言語）</translation>
    </message>
    <message>
        <source>Ouvrir au démarrage</source>
        <translation>ログイン時に開く</translation>
    </message>
    <message>
        <source>Depuis une copie installée seulement</source>
        <translation>インストール済みのコピーからのみ</translation>
    </message>
    <message>
        <source>À autoriser dans les Paramètres</source>
        <translation>設定で許可が必要</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>再起動後も Zarn+ は自動で戻ります</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour…</source>
        <translation>アップデートを確認…</translation>
    </message>
    <message>
        <source>Quitter %1</source>
        <translation>%1 を終了</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1</source>
        <translation>アップデート %1 をインストール</translation>
    </message>
    <message>
        <source>Téléchargement en cours · elle s&apos;installera aussitôt</source>
        <translation>ダウンロード中 · 完了後すぐにインストール</translation>
    </message>
    <message>
        <source>Zarn+ se relance aussitôt</source>
        <translation>Zarn+ はすぐに再起動します</translation>
    </message>
    <message>
        <source>Installation de la mise à jour %1…</source>
        <translation>アップデート %1 をインストール中…</translation>
    </message>
    <message>
        <source>Zarn+ va se relancer</source>
        <translation>Zarn+ は再起動します</translation>
    </message>
    <message>
        <source>Installer la mise à jour %1…</source>
        <translation>アップデート %1 をインストール…</translation>
    </message>
    <message>
        <source>Dans la fenêtre de mise à jour</source>
        <translation>アップデートウインドウで</translation>
    </message>
    <message>
        <source>Réessayer la mise à jour %1</source>
        <translation>アップデート %1 を再試行</translation>
    </message>
    <message>
        <source>Le premier essai n&apos;a pas abouti</source>
        <translation>最初の試行は失敗しました</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Zarn+ %1 をダウンロード</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>%1 から</translation>
    </message>
    <message>
        <source> · une mise à jour attend</source>
        <translation> · アップデートが待っています</translation>
    </message>
    <message>
        <source>Le curseur contre le bord bas · Alt+Espace est pris par une autre application</source>
        <translation>ポインタを下端に押し当てる · Alt+Space は別のアプリが使用中</translation>
    </message>
</context>
<context>
    <name>Supabase</name>
    <message>
        <source>Adresse invalide</source>
        <translation>無効なアドレス</translation>
    </message>
    <message>
        <source>Réponse inattendue</source>
        <translation>予期しない応答</translation>
    </message>
    <message>
        <source>Erreur %1</source>
        <translation>エラー %1</translation>
    </message>
    <message>
        <source>La connexion %1 n&apos;est pas activée sur le service</source>
        <translation>このサービスでは %1 でのサインインが有効になっていません</translation>
    </message>
    <message>
        <source>E-mail ou mot de passe incorrect</source>
        <translation>メールアドレスまたはパスワードが違います</translation>
    </message>
    <message>
        <source>Un compte existe déjà avec cet e-mail</source>
        <translation>このメールアドレスのアカウントは既にあります</translation>
    </message>
    <message>
        <source>Pas de connexion</source>
        <translation>接続なし</translation>
    </message>
    <message>
        <source>Le service de comptes est injoignable</source>
        <translation>アカウントサービスに接続できません</translation>
    </message>
    <message>
        <source>Vérifiez votre boîte mail pour confirmer le compte</source>
        <translation>メールを確認してアカウントを確定してください</translation>
    </message>
    <message>
        <source>Date illisible : %1</source>
        <translation>読めない日付：%1</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans un moment</source>
        <translation>試行回数が多すぎます：しばらくしてからもう一度お試しください</translation>
    </message>
    <message>
        <source>Le service de comptes est momentanément indisponible</source>
        <translation>アカウントサービスは一時的に利用できません</translation>
    </message>
    <message>
        <source>Mot de passe refusé : de 6 caractères à 72 octets</source>
        <translation>パスワードが拒否されました：6文字以上72バイト以下</translation>
    </message>
    <message>
        <source>Adresse e-mail invalide</source>
        <translation>無効なメールアドレス</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 分</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 時間</translation>
    </message>
    <message>
        <source>Trop de comptes créés depuis cette adresse : réessayez dans %1</source>
        <translation>このアドレスから作成されたアカウントが多すぎます：%1 後にもう一度お試しください</translation>
    </message>
    <message>
        <source>Trop de tentatives : réessayez dans %1</source>
        <translation>試行回数が多すぎます：%1 後にもう一度お試しください</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>%lld min</source>
        <translation>%lld分</translation>
    </message>
    <message>
        <source>%lld h %lld min</source>
        <translation>%lld時間%lld分</translation>
    </message>
    <message>
        <source>%lld j %lld h</source>
        <translation>%lld日%lld時間</translation>
    </message>
    <message>
        <source>NetworkManager est absent : Zarn+ ne peut pas piloter le Wi-Fi.</source>
        <translation>NetworkManager がありません: Zarn+ は Wi-Fi を操作できません。</translation>
    </message>
    <message>
        <source>logind est absent : Zarn+ ne peut pas verrouiller la session.</source>
        <translation>logind がありません: Zarn+ はセッションをロックできません。</translation>
    </message>
    <message>
        <source>Aucun serveur X : Zarn+ ne peut pas montrer le bureau.</source>
        <translation>X サーバがありません: Zarn+ はデスクトップを表示できません。</translation>
    </message>
    <message>
        <source>Le gestionnaire de fenêtres ne sait pas montrer le bureau.</source>
        <translation>ウインドウマネージャがデスクトップの表示に対応していません。</translation>
    </message>
    <message>
        <source>La session n&apos;a pas été verrouillée : logind a refusé ou n&apos;a pas répondu.</source>
        <translation>セッションはロックされませんでした: logind が拒否したか応答しませんでした。</translation>
    </message>
    <message>
        <source>Aucun appareil Wi-Fi trouvé.</source>
        <translation>Wi-Fi デバイスが見つかりません。</translation>
    </message>
    <message>
        <source>Aucun serveur de son ne répond : Zarn+ ne peut pas régler le volume.</source>
        <translation>サウンドサーバーが応答しません。Zarn+ は音量を調整できません。</translation>
    </message>
</context>
<context>
    <name>SystemTile</name>
    <message>
        <source>activé</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>SystemView</name>
    <message>
        <source>Corbeille vidée</source>
        <translation>ゴミ箱を空にしました</translation>
    </message>
    <message>
        <source>Mode sombre</source>
        <translation>ダークモード</translation>
    </message>
    <message>
        <source>Wi‑Fi</source>
        <translation>Wi‑Fi</translation>
    </message>
    <message>
        <source>Sourdine</source>
        <translation>消音</translation>
    </message>
    <message>
        <source>Verrouiller</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Bureau</source>
        <translation>デスクトップ</translation>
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
        <translation>戻る</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>開く</translation>
    </message>
</context>
<context>
    <name>TodoCard</name>
    <message>
        <source>Tout est fait</source>
        <translation>すべて完了</translation>
    </message>
    <message>
        <source>Ajouter une tâche</source>
        <translation>タスクを追加</translation>
    </message>
    <message>
        <source>Ajouter une première tâche</source>
        <translation>最初のタスクを追加</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Marquer comme à faire</source>
        <translation>未完了にする</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>完了にする</translation>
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
        <translation>未完了にする</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>完了にする</translation>
    </message>
</context>
<context>
    <name>TodoComposer</name>
    <message>
        <source>Ajouter une tâche…</source>
        <translation>タスクを追加…</translation>
    </message>
    <message>
        <source>Collage trop long : %L1 lignes gardées</source>
        <translation>貼り付けが長すぎます：%L1 行を残しました</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>%n 件のタスクが含まれています。</numerusform>
        </translation>
    </message>
    <message>
        <source>Supprimer « %1 » ?</source>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Elle est vide.</source>
        <translation>空です。</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>TodoDocument</name>
    <message>
        <source>Tâches</source>
        <translation>タスク</translation>
    </message>
</context>
<context>
    <name>TodoDueTag</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Hier</source>
        <translation>昨日</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Renommer</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Supprimer…</source>
        <translation>削除…</translation>
    </message>
</context>
<context>
    <name>TodoListRow</name>
    <message>
        <source>Nom de la liste</source>
        <translation>リスト名</translation>
    </message>
    <message>
        <source>Options de la liste</source>
        <translation>リストのオプション</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>Listes</source>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Nouvelle liste</source>
        <translation>新規リスト</translation>
    </message>
    <message>
        <source>Nom de la liste</source>
        <translation>リスト名</translation>
    </message>
    <message>
        <source>Rien à faire pour l&apos;instant.</source>
        <translation>今のところやることはありません。</translation>
    </message>
    <message>
        <source>Notez une tâche dans le champ du haut.</source>
        <translation>上の欄にタスクを書き留めてください。</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Effacer les terminées</source>
        <translation>完了した項目を消去</translation>
    </message>
    <message>
        <source>Tout est fait</source>
        <translation>すべて完了</translation>
    </message>
    <message>
        <source>Chargement de la liste…</source>
        <translation>リストを読み込み中…</translation>
    </message>
    <message>
        <source>La liste ne peut pas être enregistrée : %1. Vos modifications restent ici et seront enregistrées dès que possible.</source>
        <translation>リストを保存できません：%1。変更はここに残り、できるだけ早く保存されます。</translation>
    </message>
    <message>
        <source>Une copie de vos tâches est gardée dans %1</source>
        <translation>タスクのコピーは %1 に保存されています</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Masquer cet avis</source>
        <translation>この通知を隠す</translation>
    </message>
    <message>
        <source>Zarn+ est resté ouvert : vos tâches ne peuvent être enregistrées nulle part (%1). Faites de la place sur le disque avant de quitter, sinon elles seront perdues.</source>
        <translation>Zarn+ は終了していません：タスクをどこにも保存できません（%1）。終了する前にディスクの空きを作ってください。そうしないとタスクは失われます。</translation>
    </message>
    <message>
        <source>La copie %1 ne peut pas être lue.</source>
        <translation>コピー %1 を読み込めません。</translation>
    </message>
    <message>
        <source>Récupérer</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Remettre dans la liste les tâches de cette copie</source>
        <translation>このコピーのタスクをリストに戻す</translation>
    </message>
</context>
<context>
    <name>TodoQuickDue</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Demain</source>
        <translation>明日</translation>
    </message>
    <message>
        <source>Semaine prochaine</source>
        <translation>来週</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>TodoStarButton</name>
    <message>
        <source>Retirer l&apos;étoile</source>
        <translation>スターを外す</translation>
    </message>
    <message>
        <source>Marquer comme importante</source>
        <translation>重要にする</translation>
    </message>
</context>
<context>
    <name>TodoStore</name>
    <message>
        <source>Tâche supprimée</source>
        <translation>タスクを削除しました</translation>
    </message>
    <message>
        <source>Terminées effacées</source>
        <translation>完了した項目を消去しました</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>「%1」を削除しました</translation>
    </message>
</context>
<context>
    <name>TodoTaskRow</name>
    <message>
        <source>Marquer comme à faire</source>
        <translation>未完了にする</translation>
    </message>
    <message>
        <source>Marquer comme faite</source>
        <translation>完了にする</translation>
    </message>
    <message>
        <source>Supprimer la tâche</source>
        <translation>タスクを削除</translation>
    </message>
    <message>
        <source>Titre de la tâche</source>
        <translation>タスク名</translation>
    </message>
    <message>
        <source>Ajouter une note…</source>
        <translation>メモを追加…</translation>
    </message>
</context>
<context>
    <name>TodoUndoToast</name>
    <message>
        <source>Annuler</source>
        <comment>todo.undo</comment>
        <extracomment>todo.undo</extracomment>
        <translation>取り消す</translation>
    </message>
</context>
<context>
    <name>ToolStrip</name>
    <message>
        <source>Prélever une couleur à l&apos;écran</source>
        <translation>画面から色を取得</translation>
    </message>
    <message>
        <source>Capturer une zone de l&apos;écran vers le Dépôt</source>
        <translation>画面の一部をシェルフにキャプチャ</translation>
    </message>
</context>
<context>
    <name>Tools</name>
    <message>
        <source>Passer la barre en haut</source>
        <translation>バーを上へ移動</translation>
    </message>
    <message>
        <source>Passer la barre en bas</source>
        <translation>バーを下へ移動</translation>
    </message>
    <message>
        <source>Notes · %1</source>
        <translation>メモ · %1</translation>
    </message>
    <message>
        <source>Bloc-notes</source>
        <translation>メモ帳</translation>
    </message>
    <message>
        <source>Terminer la réorganisation</source>
        <translation>並べ替えを終了</translation>
    </message>
    <message>
        <source>Réorganiser l&apos;accueil</source>
        <translation>ホームを並べ替え</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>en pause</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Allumer le phare · la LED clignote quand vous tapez</source>
        <translation>ビーコンをオン · 入力時に LED が点滅</translation>
    </message>
    <message>
        <source>Le phare attend une autorisation · voir ce qui manque</source>
        <translation>ビーコンは許可待ちです · 不足しているものを確認</translation>
    </message>
    <message>
        <source>Éteindre le phare</source>
        <translation>ビーコンをオフ</translation>
    </message>
    <message>
        <source>Note copiée</source>
        <translation>メモをコピーしました</translation>
    </message>
    <message>
        <source>%1 copié</source>
        <translation>%1 をコピーしました</translation>
    </message>
    <message>
        <source>Capture déposée</source>
        <translation>キャプチャをドロップしました</translation>
    </message>
</context>
<context>
    <name>TrashTile</name>
    <message>
        <source>Confirmer le vidage de la corbeille</source>
        <translation>ゴミ箱を空にすることを確認</translation>
    </message>
    <message>
        <source>Vider la corbeille</source>
        <translation>ゴミ箱を空にする</translation>
    </message>
    <message>
        <source>vide</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Corbeille vidée</source>
        <translation>ゴミ箱を空にしました</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Corbeille</source>
        <translation>ゴミ箱</translation>
    </message>
    <message>
        <source>%1 dedans</source>
        <translation>中身 %1</translation>
    </message>
</context>
<context>
    <name>UniversalSearchField</name>
    <message>
        <source>Chercher</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Alt+Espace</source>
        <translation>Alt+Space</translation>
    </message>
    <message>
        <source>Fermer la recherche</source>
        <translation>検索を閉じる</translation>
    </message>
</context>
<context>
    <name>UnreadBadge</name>
    <message>
        <source>%1 messages non lus</source>
        <translation>未読メッセージ %1 件</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <source>Ouvrir la page de téléchargement</source>
        <translation>ダウンロードページを開く</translation>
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
        <translation>アップデートを確認中…</translation>
    </message>
    <message>
        <source>Zarn+ est à jour.</source>
        <translation>Zarn+ は最新です。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Zarn+ %1 est disponible.</source>
        <translation>Zarn+ %1 が利用可能です。</translation>
    </message>
    <message>
        <source>Elle s&apos;installe depuis la page de téléchargement.</source>
        <translation>ダウンロードページからインストールします。</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour ne répond pas.</source>
        <translation>アップデートサーバが応答しません。</translation>
    </message>
    <message>
        <source>La liste des mises à jour est illisible.</source>
        <translation>アップデートの一覧を読み取れません。</translation>
    </message>
    <message>
        <source>Les mises à jour s&apos;installent depuis la page de téléchargement.</source>
        <translation>アップデートはダウンロードページからインストールします。</translation>
    </message>
    <message>
        <source>Le serveur des mises à jour n&apos;a pas donné la liste.</source>
        <translation>アップデートサーバーが一覧を返しませんでした。</translation>
    </message>
</context>
<context>
    <name>UpdateNotchBadge</name>
    <message>
        <source>Une mise à jour attend</source>
        <translation>アップデートがあります</translation>
    </message>
</context>
<context>
    <name>UpdatePill</name>
    <message>
        <source>Mise à jour %1 disponible</source>
        <translation>アップデート %1 があります</translation>
    </message>
</context>
<context>
    <name>VolumeSlider</name>
    <message>
        <source>Couper le son</source>
        <translation>消音</translation>
    </message>
    <message>
        <source>Rendre le son</source>
        <translation>消音を解除</translation>
    </message>
</context>
<context>
    <name>Weather</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Ciel dégagé</source>
        <translation>快晴</translation>
    </message>
    <message>
        <source>Plutôt dégagé</source>
        <translation>おおむね晴れ</translation>
    </message>
    <message>
        <source>Éclaircies</source>
        <translation>晴れ時々曇り</translation>
    </message>
    <message>
        <source>Couvert</source>
        <translation>曇り</translation>
    </message>
    <message>
        <source>Brouillard</source>
        <translation>霧</translation>
    </message>
    <message>
        <source>Bruine</source>
        <translation>霧雨</translation>
    </message>
    <message>
        <source>Bruine verglaçante</source>
        <translation>着氷性の霧雨</translation>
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
        <translation>着氷性の雨</translation>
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
        <translation>にわか雨</translation>
    </message>
    <message>
        <source>Fortes averses</source>
        <translation>強いにわか雨</translation>
    </message>
    <message>
        <source>Averses de neige</source>
        <translation>にわか雪</translation>
    </message>
    <message>
        <source>Orage</source>
        <translation>雷雨</translation>
    </message>
    <message>
        <source>Orage et grêle</source>
        <translation>雷雨とひょう</translation>
    </message>
    <message>
        <source>Temps inconnu</source>
        <translation>天気不明</translation>
    </message>
    <message>
        <source>Hors ligne : la météo reviendra avec le réseau.</source>
        <translation>オフライン：ネットワークが戻ると天気も表示されます。</translation>
    </message>
    <message>
        <source>Le service météo ne répond pas pour l&apos;instant.</source>
        <translation>天気サービスは現在応答していません。</translation>
    </message>
    <message>
        <source>Hors ligne</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>Indisponible</source>
        <translation>利用不可</translation>
    </message>
    <message>
        <source>Météo</source>
        <translation>天気</translation>
    </message>
    <message>
        <source>À jour à %@ · Open-Meteo</source>
        <translation>%@ 更新 · Open-Meteo</translation>
    </message>
    <message>
        <source>Tapez le nom d&apos;une autre ville.</source>
        <translation>別の都市名を入力してください。</translation>
    </message>
    <message>
        <source>Tapez le nom de votre ville.</source>
        <translation>あなたの都市名を入力してください。</translation>
    </message>
    <message>
        <source>Recherche…</source>
        <translation>検索中…</translation>
    </message>
    <message>
        <source>Aucune ville de ce nom.</source>
        <translation>その名前の都市はありません。</translation>
    </message>
</context>
<context>
    <name>WeatherCard</name>
    <message>
        <source>Le temps d&apos;une ville, d&apos;un coup d&apos;œil.</source>
        <translation>都市の天気をひと目で。</translation>
    </message>
    <message>
        <source>Choisir une ville</source>
        <translation>都市を選ぶ</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>選ぶ</translation>
    </message>
    <message>
        <source>Lecture…</source>
        <translation>読み込み中…</translation>
    </message>
</context>
<context>
    <name>WeatherCityButton</name>
    <message>
        <source>Changer de ville</source>
        <translation>都市を変更</translation>
    </message>
</context>
<context>
    <name>WeatherCityPicker</name>
    <message>
        <source>Chercher une ville…</source>
        <translation>都市を検索…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Aucune localisation : Zarn+ ne connaît que la ville que vous tapez. Données Open-Meteo.</source>
        <translation>位置情報は使いません。Zarn+ が知るのは入力した都市だけです。データ：Open-Meteo。</translation>
    </message>
</context>
<context>
    <name>WeatherPage</name>
    <message>
        <source>Lecture de la météo…</source>
        <translation>天気を読み込み中…</translation>
    </message>
    <message>
        <source>Zarn+ réessaiera quand vous rouvrirez le panneau, dans deux minutes au plus tôt.</source>
        <translation>パネルを再び開いたときに再試行します（早くても2分後）。</translation>
    </message>
    <message>
        <source>Changer de ville</source>
        <translation>都市を変更</translation>
    </message>
</context>
<context>
    <name>WebBrowsers</name>
    <message>
        <source>Le fichier de session de Firefox est endommagé.</source>
        <translation>Firefox のセッションファイルが壊れています。</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une session de Firefox.</source>
        <translation>このファイルは Firefox のセッションではありません。</translation>
    </message>
    <message>
        <source>La session de Firefox est trop grande pour être lue.</source>
        <translation>Firefox のセッションが大きすぎて読み取れません。</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas encore enregistré sa session.</source>
        <translation>Firefox はまだセッションを保存していません。</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ a donné une réponse illisible.</source>
        <translation>Zarn+ 拡張機能から読み取れない応答がありました。</translation>
    </message>
    <message>
        <source>Firefox n&apos;a pas de liste de lecture.</source>
        <translation>Firefox にはリーディングリストがありません。</translation>
    </message>
    <message>
        <source>La page n&apos;a pas été ajoutée à la liste de lecture.</source>
        <translation>ページはリーディングリストに追加されませんでした。</translation>
    </message>
    <message>
        <source>L&apos;extension Zarn+ donne les onglets en direct, les active et les ferme. Dans Firefox : about:addons › Installer un module depuis un fichier › %1. Pour tous les utilisateurs : une règle « Extensions » dans %2.</source>
        <translation>Zarn+ 拡張機能を使うと、タブをリアルタイムで表示し、前面に出したり閉じたりできます。Firefox では：about:addons › ファイルからアドオンをインストール › %1。すべてのユーザーに：%2 の「Extensions」ポリシー。</translation>
    </message>
    <message>
        <source>%1 ne montre ses onglets qu&apos;à l&apos;extension Zarn+. Dans %1 : chrome://extensions › Mode développeur › Charger l&apos;extension non empaquetée › %2. Pour tous les utilisateurs : une règle « ExtensionInstallForcelist » dans %3.</source>
        <translation>%1 はタブを Zarn+ 拡張機能にのみ公開します。%1 では：chrome://extensions › デベロッパー モード › パッケージ化されていない拡張機能を読み込む › %2。すべてのユーザーに：%3 の「ExtensionInstallForcelist」ポリシー。</translation>
    </message>
    <message>
        <source>L&apos;onglet n&apos;a pas pu être atteint.</source>
        <translation>タブに到達できませんでした。</translation>
    </message>
    <message>
        <source>Sans l&apos;extension Zarn+, %1 ne laisse pas Zarn+ agir sur ses onglets.</source>
        <translation>Zarn+ 拡張機能がないと、%1 は Zarn+ にタブを操作させません。</translation>
    </message>
</context>
<context>
    <name>WhatItIsPage</name>
    <message>
        <source>Musique</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Agenda</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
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
        <translation>リマインダー</translation>
    </message>
    <message>
        <source>Récents</source>
        <translation>最近使った項目</translation>
    </message>
    <message>
        <source>Système</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>連絡先</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Dictionnaire</source>
        <translation>辞書</translation>
    </message>
    <message>
        <source>Presse-papiers</source>
        <translation>クリップボード</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>画面の端に。</translation>
    </message>
    <message>
        <source>Votre musique, vos messages, votre agenda et votre bureau :
tout ce qu&apos;on va chercher dix fois par jour,
sans quitter des yeux ce qu&apos;on fait.</source>
        <translation>音楽、メッセージ、カレンダー、デスクトップ。
1日に何度も手を伸ばすものすべてに、
作業から目を離さずに。</translation>
    </message>
    <message>
        <source>Ce que Zarn+ lit sur cet ordinateur (messages, agenda, presse-papiers) n&apos;en sort jamais.</source>
        <translation>Zarn+ が読むもの（メッセージ、カレンダー、クリップボード）は外部に出ません。</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryPanel</name>
    <message>
        <source>Choisir une carte</source>
        <translation>カードを選ぶ</translation>
    </message>
    <message>
        <source>Grande place</source>
        <translation>大きな枠</translation>
    </message>
    <message>
        <source>Petite place</source>
        <translation>小さな枠</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>WidgetGalleryRow</name>
    <message>
        <source>Remettre %1</source>
        <translation>%1 を戻す</translation>
    </message>
    <message>
        <source>Poser %1</source>
        <translation>%1 を置く</translation>
    </message>
</context>
<context>
    <name>WorldClockSettingsPage</name>
    <message>
        <source>Vos horloges · deux ou trois</source>
        <translation>時計 · 2つか3つ</translation>
    </message>
    <message>
        <source>Mise à jour chaque minute, panneau ouvert seulement.</source>
        <translation>パネルが開いている間だけ毎分更新します。</translation>
    </message>
    <message>
        <source>Ajouter une ville</source>
        <translation>都市を追加</translation>
    </message>
    <message>
        <source>Tokyo, Lima, Oslo…</source>
        <translation>東京、リマ、オスロ…</translation>
    </message>
</context>
<context>
    <name>ZarnSwitch</name>
    <message>
        <source>activé</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>zarn::AppcastUpdater</name>
    <message>
        <source>Aucun flux de mises à jour n&apos;est configuré.</source>
        <translation>アップデートフィードが設定されていません。</translation>
    </message>
    <message>
        <source>le serveur a répondu %1</source>
        <translation>サーバの応答: %1</translation>
    </message>
    <message>
        <source>la liste dépasse %L1 octets</source>
        <translation>リストが %L1 バイトを超えています</translation>
    </message>
    <message>
        <source>aucune réponse en %1 s</source>
        <translation>%1 秒間応答がありません</translation>
    </message>
</context>
<context>
    <name>zarn::ContactsModule</name>
    <message>
        <source>Appeler</source>
        <translation>電話</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Écrire un e-mail</source>
        <translation>メールを書く</translation>
    </message>
    <message>
        <source>Appeler %1</source>
        <translation>%1 に電話</translation>
    </message>
    <message>
        <source>FaceTime audio %1</source>
        <translation>FaceTime オーディオ %1</translation>
    </message>
    <message>
        <source>Copier %1</source>
        <translation>%1 をコピー</translation>
    </message>
    <message>
        <source>Écrire à %1</source>
        <translation>%1 にメールを書く</translation>
    </message>
    <message>
        <source>Ouvrir dans Contacts</source>
        <translation>連絡先で開く</translation>
    </message>
    <message>
        <source>Zarn+ n&apos;a pas accès à vos contacts.</source>
        <translation>Zarn+ は連絡先にアクセスできません。</translation>
    </message>
    <message>
        <source>Ils sont lus pour être affichés ici, et nulle part ailleurs.</source>
        <translation>ここに表示するためだけに読み込まれます。</translation>
    </message>
    <message>
        <source>Lecture du carnet…</source>
        <translation>アドレス帳を読み込み中…</translation>
    </message>
    <message>
        <source>Personne à ce nom.</source>
        <translation>その名前の人はいません。</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu.</source>
        <translation>アドレス帳を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Le carnet d&apos;adresses n&apos;a pas pu être lu : voici les derniers contacts lus.</source>
        <translation>アドレス帳を読み込めませんでした。最後に読み込んだ連絡先を表示しています。</translation>
    </message>
</context>
<context>
    <name>zarn::HomeColors</name>
    <message>
        <source>Au bord de l&apos;écran.</source>
        <translation>画面の端に。</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingFlow</name>
    <message>
        <source>Dans la fenêtre qui s&apos;ouvre : retirez Zarn+ s&apos;il y figure déjà, puis glissez-y l&apos;application révélée dans le gestionnaire de fichiers.</source>
        <translation>開いたウインドウで、Zarn+ があれば削除し、ファイルマネージャに表示されたアプリをドラッグしてください。</translation>
    </message>
    <message>
        <source>Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s&apos;ouvre.</source>
        <translation>システムはこの質問に既に答えています。開いたパネルで Zarn+ をオンにしてください。</translation>
    </message>
</context>
<context>
    <name>zarn::OnboardingWindowController</name>
    <message>
        <source>Bienvenue dans Zarn+</source>
        <translation>Zarn+ へようこそ</translation>
    </message>
</context>
<context>
    <name>zarn::PermissionCenter</name>
    <message>
        <source>Refusé pour %1.</source>
        <translation>%1 で拒否されました。</translation>
    </message>
    <message>
        <source>Pour piloter %1 sans quitter des yeux ce que vous faites.</source>
        <translation>作業から目を離さずに %1 を操作するため。</translation>
    </message>
    <message>
        <source>Contrôler vos applications</source>
        <translation>アプリを操作</translation>
    </message>
    <message>
        <source>Accéder aux contacts</source>
        <translation>連絡先にアクセス</translation>
    </message>
    <message>
        <source>Pour afficher les noms de vos correspondants plutôt que leurs numéros.</source>
        <translation>番号ではなく相手の名前を表示するため。</translation>
    </message>
    <message>
        <source>Voir votre agenda</source>
        <translation>カレンダーを見る</translation>
    </message>
    <message>
        <source>Pour afficher vos rendez-vous du jour et le lien de la réunion en cours.</source>
        <translation>今日の予定と進行中の会議のリンクを表示するため。</translation>
    </message>
    <message>
        <source>Voir vos rappels</source>
        <translation>リマインダーを見る</translation>
    </message>
    <message>
        <source>Pour afficher vos rappels du jour et en cocher sans ouvrir Rappels.</source>
        <translation>リマインダーを開かずに、今日のリマインダーを表示してチェックするため。</translation>
    </message>
    <message>
        <source>Voir la frappe, pour le phare</source>
        <translation>入力を検知（ビーコン用）</translation>
    </message>
    <message>
        <source>Pour que la LED du clavier puisse clignoter à chaque touche. Zarn+ ne lit jamais ce que vous tapez : le signal ne porte aucun caractère.</source>
        <translation>キーを押すたびにキーボードの LED を点滅させるため。Zarn+ は入力内容を読みません。信号に文字は含まれません。</translation>
    </message>
    <message>
        <source>Lire vos conversations</source>
        <translation>会話を読む</translation>
    </message>
    <message>
        <source>Messages range ses conversations dans un dossier protégé par le système.</source>
        <translation>メッセージは会話をシステムが保護するフォルダに保存しています。</translation>
    </message>
    <message>
        <source>%1 et %2</source>
        <translation>%1と%2</translation>
    </message>
</context>
<context>
    <name>zarn::PortalHotKeyGrab</name>
    <message>
        <source>Ouvrir ou fermer le panneau de Zarn+</source>
        <translation>Zarn+ のパネルを開く・閉じる</translation>
    </message>
</context>
<context>
    <name>zarn::RecentsModule</name>
    <message>
        <source>« %1 » n&apos;existe plus.</source>
        <translation>「%1」はもう存在しません。</translation>
    </message>
</context>
<context>
    <name>zarn::TodoPageController</name>
    <message>
        <source>Terminées</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>zarn::TodoStore</name>
    <message>
        <source>le lien de la liste mène à %1, qui n&apos;existe pas</source>
        <translation>リストのリンク先 %1 が存在しません</translation>
    </message>
    <message>
        <source>un autre fichier a pris sa place et ne peut pas être mis de côté</source>
        <translation>別のファイルがその場所を占めていて、退避できません</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>votre quota d&apos;espace disque est atteint</source>
        <translation>ディスク容量の割り当てを使い切りました</translation>
    </message>
    <message>
        <source>le disque n&apos;accepte que la lecture</source>
        <translation>ディスクが読み取り専用です</translation>
    </message>
    <message>
        <source>l&apos;accès au dossier est refusé</source>
        <translation>フォルダへのアクセスが拒否されました</translation>
    </message>
    <message>
        <source>le disque signale une erreur d&apos;écriture</source>
        <translation>ディスクが書き込みエラーを報告しています</translation>
    </message>
    <message>
        <source>un fichier occupe la place d&apos;un dossier de la liste</source>
        <translation>リストのフォルダの場所にファイルがあります</translation>
    </message>
    <message>
        <source>le dossier de la liste a disparu</source>
        <translation>リストのフォルダが見つかりません</translation>
    </message>
    <message>
        <source>les liens de la liste tournent en rond</source>
        <translation>リストのリンクが循環しています</translation>
    </message>
    <message>
        <source>erreur inattendue du système de fichiers</source>
        <translation>ファイルシステムの予期しないエラー</translation>
    </message>
</context>
</TS>
