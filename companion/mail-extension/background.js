// Zarn+'s companion in Thunderbird: it keeps a port open to our native-messaging host and answers
// the application's requests, each an object with an "id" and a "type", with an object of the same
// "id". It touches only the Inbox folders: "markInboxRead" marks their unread messages read, and
// the answer carries counts, never a subject, a sender or any other part of a message. It keeps
// nothing and logs nothing.
"use strict";

const api = globalThis.messenger ?? globalThis.browser;
const HOST = "com.zarnplus.mail";

// Thunderbird 121 and later name folders by id; earlier ones take the folder itself.
const ref = folder => folder.id ?? folder;

async function inboxes() {
    if (api.folders.query)
        return api.folders.query({ specialUse: ["inbox"] });
    const found = [];
    const walk = folders => {
        for (const folder of folders ?? []) {
            if (folder.type === "inbox" || folder.specialUse?.includes("inbox"))
                found.push(folder);
            walk(folder.subFolders);
        }
    };
    for (const account of await api.accounts.list(true))
        walk(account.folders ?? account.rootFolder?.subFolders);
    return found;
}

async function markInboxRead() {
    let marked = 0;
    for (const folder of await inboxes()) {
        const info = await api.folders.getFolderInfo(ref(folder));
        if (!info.unreadMessageCount)
            continue;
        let page = await api.messages.list(ref(folder));
        while (true) {
            for (const message of page.messages) {
                if (message.read)
                    continue;
                await api.messages.update(message.id, { read: true });
                marked += 1;
            }
            if (!page.id)
                break;
            page = await api.messages.continueList(page.id);
        }
    }
    return { ok: true, marked };
}

async function answer(request) {
    switch (request.type) {
    case "ping":
        return { ok: true };
    case "markInboxRead":
        return markInboxRead();
    default:
        return { ok: false, error: "unknown request" };
    }
}

let retry = 1000;

function connect() {
    const port = api.runtime.connectNative(HOST);
    port.onMessage.addListener(async request => {
        if (typeof request !== "object" || request === null || request.id === undefined)
            return;
        let reply;
        try {
            reply = await answer(request);
        } catch (error) {
            // Thunderbird's message may quote a folder or a message: only the failure is said.
            reply = { ok: false, error: "failed" };
        }
        retry = 1000;
        port.postMessage({ ...reply, id: request.id });
    });
    port.onDisconnect.addListener(() => {
        // The host ended or is not installed: try again later, less often each time.
        setTimeout(connect, retry);
        retry = Math.min(retry * 2, 5 * 60 * 1000);
    });
}

connect();
