// Zarn+'s companion in the browser: it keeps a port open to our native-messaging host and answers
// the application's requests, each an object with an "id" and a "type", with an object of the
// same "id". It sends tab titles and addresses only when asked, keeps nothing and logs nothing.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const HOST = "com.zarnplus.companion";

async function tabs() {
    // The focused window first, then the others in the browser's order.
    const windows = await api.windows.getAll({ windowTypes: ["normal"] });
    windows.sort((a, b) => Number(b.focused) - Number(a.focused));
    const all = await api.tabs.query({ windowType: "normal" });
    return {
        windows: windows.map(w => w.id),
        tabs: all.map(t => ({
            id: t.id, windowId: t.windowId, index: t.index, url: t.url ?? "", title: t.title ?? "",
            active: t.active, pinned: t.pinned, hidden: t.hidden === true,
        })),
    };
}

async function answer(request) {
    switch (request.type) {
    case "tabs":
        return tabs();
    case "activate": {
        const tab = await api.tabs.update(request.tabId, { active: true });
        await api.windows.update(tab.windowId, { focused: true });
        return { ok: true };
    }
    case "close":
        await api.tabs.remove(request.tabId);
        return { ok: true };
    case "addToReadingList":
        if (!api.readingList)
            return { ok: false, error: "unsupported" };
        await api.readingList.addEntry({ url: request.url, title: request.title || request.url, hasBeenRead: false });
        return { ok: true };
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
            // The browser's message may quote the page: only the failure is said.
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
