// Thunderbird's companion extension (companion/mail-extension/background.js) run against a stand-in
// of Thunderbird's extension API: "markInboxRead" marks the unread messages of the Inbox folders
// only, page after page, on Thunderbird 121 and later (folders by id) and on 115 (folder objects,
// found through the accounts); the answer carries counts and never a subject or a sender, even when
// Thunderbird fails with a message that quotes one; requests without an id are left alone.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const vm = require("node:vm");

const script = fs.readFileSync(process.argv[2], "utf8");

// A mail store of two accounts: each Inbox with messages over two pages, and a folder that is not
// an Inbox, whose unread messages stay unread.
function thunderbird({ modern }) {
    const messages = {
        "a/Inbox": [
            { id: 1, read: false, subject: "Secret one", author: "Léa <lea@example.org>" },
            { id: 2, read: true, subject: "Old", author: "Bob <bob@example.org>" },
            { id: 3, read: false, subject: "Secret two", author: "Léa <lea@example.org>" },
        ],
        "a/Archives": [{ id: 4, read: false, subject: "Archived", author: "Chloé <c@example.org>" }],
        "b/Inbox": [{ id: 5, read: false, subject: "Secret three", author: "Zélie <z@example.org>" }],
    };
    const folder = (path, type) => modern ? { id: path, path, specialUse: type ? [type] : [] } : { accountId: path[0], path, type };
    const pathOf = ref => typeof ref === "string" ? ref : ref.path;
    const updated = [];
    const pages = new Map();
    const api = {
        accounts: {
            list: async () => [
                { id: "a", folders: [folder("a/Inbox", "inbox"), folder("a/Archives", "archives")] },
                { id: "b", folders: [folder("b/Inbox", "inbox")] },
            ],
        },
        folders: {
            getFolderInfo: async ref => ({ unreadMessageCount: messages[pathOf(ref)].filter(m => !m.read).length }),
        },
        messages: {
            // Two messages a page, as Thunderbird pages long lists.
            list: async ref => api.messages.page(messages[pathOf(ref)], 0),
            page(all, from) {
                const id = from + 2 < all.length ? `page${pages.size}` : null;
                if (id)
                    pages.set(id, () => api.messages.page(all, from + 2));
                return { id, messages: all.slice(from, from + 2).map(m => ({ ...m })) };
            },
            continueList: async id => pages.get(id)(),
            update: async (id, properties) => {
                if (api.failWith)
                    throw new Error(api.failWith);
                updated.push([id, properties]);
                for (const list of Object.values(messages))
                    for (const m of list)
                        if (m.id === id)
                            Object.assign(m, properties);
            },
        },
        runtime: {},
    };
    if (modern)
        api.folders.query = async ({ specialUse }) =>
            Object.keys(messages).filter(p => specialUse.includes("inbox") && p.endsWith("/Inbox")).map(p => folder(p, "inbox"));

    // The port the extension opens to our host.
    const port = { sent: [], listeners: [], named: null };
    api.runtime.connectNative = name => {
        port.named = name;
        return {
            onMessage: { addListener: f => port.listeners.push(f) },
            onDisconnect: { addListener: () => {} },
            postMessage: m => port.sent.push(JSON.parse(JSON.stringify(m))),
        };
    };
    return { api, port, updated, messages };
}

async function run(modern) {
    const world = thunderbird({ modern });
    vm.runInNewContext(script, { messenger: world.api, setTimeout, Math, JSON });
    assert.equal(world.port.named, "com.zarnplus.mail");
    const ask = async request => {
        const before = world.port.sent.length;
        await Promise.all(world.port.listeners.map(f => f(request)));
        return world.port.sent.slice(before);
    };

    // Only the Inbox folders' unread messages, the pages after the first included.
    const answers = await ask({ id: 7, type: "markInboxRead" });
    assert.deepEqual(answers, [{ ok: true, marked: 3, id: 7 }]);
    assert.deepEqual(world.updated.map(([id]) => id).sort(), [1, 3, 5]);
    assert.ok(world.updated.every(([, properties]) => JSON.stringify(properties) === '{"read":true}'));
    assert.equal(world.messages["a/Archives"][0].read, false);

    // Nothing left: nothing marked, no message touched.
    assert.deepEqual(await ask({ id: 8, type: "markInboxRead" }), [{ ok: true, marked: 0, id: 8 }]);
    assert.equal(world.updated.length, 3);

    // Thunderbird fails with a message that quotes a message: only the failure is said.
    world.messages["b/Inbox"][0].read = false;
    world.api.failWith = "Cannot update message 'Secret three' from zelie@example.org";
    const failed = await ask({ id: 9, type: "markInboxRead" });
    assert.deepEqual(failed, [{ ok: false, error: "failed", id: 9 }]);

    // Anything else, and requests without an id.
    assert.deepEqual(await ask({ id: 10, type: "tabs" }), [{ ok: false, error: "unknown request", id: 10 }]);
    assert.deepEqual(await ask({ type: "markInboxRead" }), []);
    assert.deepEqual(await ask(null), []);

    // Nothing of a message ever went to the host.
    const said = JSON.stringify(world.port.sent);
    for (const secret of ["Secret", "example.org", "Léa", "Zélie"])
        assert.ok(!said.includes(secret), `${secret} went to the host`);
}

(async () => {
    await run(true);
    await run(false);
    console.log("PASS: the extension marks only the Inboxes and says only counts (Thunderbird 121 and 115)");
})().catch(error => {
    console.error("FAIL:", error);
    process.exit(1);
});
