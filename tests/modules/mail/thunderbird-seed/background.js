// Puts three unread messages into the Inbox of the profile's local account as Thunderbird imports a
// message file, so that Thunderbird writes the Inbox and its summary itself. One subject is
// RFC 2047-encoded, as most mail with accents arrives. It runs once, in a profile made for a test.
"use strict";

const messages = [
    ["Léa Martin <lea@example.org>", "=?UTF-8?Q?Devis_du_toit_=C3=A0_signer?=", "Sat, 21 Nov 2026 09:12:00 +0100", "roof@example.org"],
    ["Bob <bob@example.org>", "Réunion de jeudi", "Sat, 21 Nov 2026 10:30:00 +0100", "meeting@example.org"],
    ["Zélie <zelie@example.org>", "Café à midi", "Sat, 21 Nov 2026 11:45:00 +0100", "coffee@example.org"],
];

const pause = ms => new Promise(resolve => setTimeout(resolve, ms));

// At its first start Thunderbird may run the script before the local account's folders are set
// up: ask again until the Inbox takes the messages.
(async () => {
    for (let attempt = 0; attempt < 120; ++attempt) {
        try {
            const [inbox] = await messenger.folders.query({ specialUse: ["inbox"] });
            if (inbox) {
                while (messages.length > 0) {
                    const [from, subject, date, id] = messages[0];
                    const text = `From: ${from}\r\nTo: moi@example.org\r\nSubject: ${subject}\r\nDate: ${date}\r\n`
                        + `Message-ID: <${id}>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nBonjour.\r\n`;
                    await messenger.messages.import(new File([text], `${id}.eml`), inbox.id, { read: false });
                    messages.shift();
                }
                return;
            }
        } catch (error) {
            console.log("The test's messages are not in the Inbox yet:", String(error));
        }
        await pause(500);
    }
})();
