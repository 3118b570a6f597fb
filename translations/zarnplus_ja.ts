<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="fr">
<context>
    <name>StatusItemController</name>
    <message>
        <source>Au bord de l'écran.</source>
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
        <translation>Alt+スペース</translation>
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
        <translation>Zarn+ が置かれる端</translation>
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
        <translation>設定で許可が必要です</translation>
    </message>
    <message>
        <source>Zarn+ revient de lui-même après un redémarrage</source>
        <translation>再起動後に Zarn+ は自動で戻ります</translation>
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
        <source>Téléchargement en cours · elle s'installera aussitôt</source>
        <translation>ダウンロード中 · すぐにインストールされます</translation>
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
        <source>Le premier essai n'a pas abouti</source>
        <translation>最初の試みは失敗しました</translation>
    </message>
    <message>
        <source>Télécharger Zarn+ %1</source>
        <translation>Zarn+ %1 をダウンロード</translation>
    </message>
    <message>
        <source>Depuis %1</source>
        <translation>%1 から</translation>
    </message>
</context>
<context>
    <name>TodoDeleteConfirmation</name>
    <message numerus="yes">
        <source>Elle contient %n tâche(s).</source>
        <translation>
            <numerusform>%n 件のタスクがあります。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Musique</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>Le système ne demande aucune autorisation pour piloter un lecteur : il n&apos;y a rien à régler.</source>
        <translation>このデスクトップにはプレーヤーの操作を許可・拒否する設定がありません。設定する項目はありません。</translation>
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
</context>
</TS>
