#!/usr/bin/env node
// Serves the browser build (build/web/ by default) to a browser on this machine only.
//
//   scripts/serve-web.js [--root DIR] [--port N]
//
// --port 0 takes any free port. The first line printed is the address to open, so that a
// program starting the server can read it. Every answer asks the browser to check with the
// server before using its own copy (no-cache): the service worker keeps the offline copy, and a
// rebuilt game is seen at the next reload.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const HOST = '127.0.0.1';
const DEFAULT_PORT = 8080;

const MIME_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.kvr': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.mp3': 'audio/mpeg',
    '.ttf': 'font/ttf',
    '.txt': 'text/plain; charset=utf-8',
};

// Pictures and sounds are compressed already; gzip would only cost time.
const COMPRESSED_TYPES = new Set(['image/png', 'audio/mpeg']);

function mimeType(file) {
    return MIME_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file a request path names, or null when it names nothing inside the root. Whatever ".."
// and symbolic links make of the path, the file itself must lie inside: a build tree links
// system folders in.
function resolveFile(root, requestPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(requestPath);
    } catch (error) {
        return null;
    }
    if (decoded.includes('\0') || !decoded.startsWith('/')) {
        return null;
    }
    let file = path.join(root, decoded);
    try {
        if (fs.statSync(file).isDirectory()) {
            file = path.join(file, 'index.html');
        }
        const real = fs.realpathSync(file);
        if (real !== root && !real.startsWith(root + path.sep)) {
            return null;
        }
        return fs.statSync(real).isFile() ? real : null;
    } catch (error) {
        return null;
    }
}

function acceptsGzip(request) { return /\bgzip\b/.test(request.headers['accept-encoding'] || ''); }

// Each file is read and compressed once per version of it on disk.
class FileCache {
    constructor() { this.entries = new Map(); }

    get(file, stat) {
        const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
        let entry = this.entries.get(file);
        if (!entry || entry.tag !== tag) {
            const body = fs.readFileSync(file);
            entry = {tag, body, gzipped: null};
            this.entries.set(file, entry);
        }
        return entry;
    }

    gzipped(entry) {
        if (!entry.gzipped) {
            entry.gzipped = zlib.gzipSync(entry.body, {level: 9});
        }
        return entry.gzipped;
    }
}

function answer(response, status, text) {
    response.writeHead(status, {
        'Content-Type': 'text/plain; charset=utf-8',
        'Cache-Control': 'no-store',
    });
    response.end(text + '\n');
}

function handle(root, cache, request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.setHeader('Allow', 'GET, HEAD');
        answer(response, 405, 'Only GET and HEAD');
        return;
    }
    const requestPath = new URL(request.url, `http://${HOST}`).pathname;
    const file = resolveFile(root, requestPath);
    if (!file) {
        answer(response, 404, 'Not found');
        return;
    }
    let entry;
    try {
        entry = cache.get(file, fs.statSync(file));
    } catch (error) {
        answer(response, 404, 'Not found');
        return;
    }
    const type = mimeType(file);
    const headers = {
        'Content-Type': type,
        'Cache-Control': 'no-cache',
        'ETag': entry.tag,
        'Vary': 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
    };
    if (request.headers['if-none-match'] === entry.tag) {
        response.writeHead(304, headers);
        response.end();
        return;
    }
    let body = entry.body;
    if (!COMPRESSED_TYPES.has(type) && acceptsGzip(request) &&
        cache.gzipped(entry).length < body.length) {
        body = cache.gzipped(entry);
        headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving `root` on 127.0.0.1; resolves to the server and the address it listens on.
function startServer({root, port = DEFAULT_PORT}) {
    const realRoot = fs.realpathSync(root);
    const cache = new FileCache();
    const server = http.createServer((request, response) => {
        try {
            handle(realRoot, cache, request, response);
        } catch (error) {
            answer(response, 500, 'The server failed: ' + error.message);
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, HOST, () => {
            server.off('error', reject);
            resolve({server, url: `http://${HOST}:${server.address().port}/`});
        });
    });
}

function parseArguments(args) {
    const options = {root: path.join(__dirname, '..', 'build', 'web'), port: DEFAULT_PORT};
    for (let i = 0; i < args.length; i++) {
        const value = args[i + 1];
        if (args[i] === '--root' && value !== undefined) {
            options.root = value;
            i++;
        } else if (args[i] === '--port' && /^\d+$/.test(value || '') && Number(value) < 65536) {
            options.port = Number(value);
            i++;
        } else {
            throw new Error(
                `unexpected argument "${args[i]}"; usage: serve-web.js [--root DIR] ` +
                '[--port N] (0 takes a free port)');
        }
    }
    return options;
}

async function main() {
    let options;
    try {
        options = parseArguments(process.argv.slice(2));
    } catch (error) {
        console.error('serve-web: ' + error.message);
        process.exit(2);
    }
    if (!fs.existsSync(path.join(options.root, 'index.html'))) {
        console.error(
            `serve-web: no index.html in ${options.root}; build the page first: ` +
            'cmake --preset web && cmake --build --preset web');
        process.exit(1);
    }
    try {
        const {url} = await startServer(options);
        console.log(url);
        console.error(`serve-web: serving ${path.resolve(options.root)}; Ctrl+C stops it`);
    } catch (error) {
        console.error(`serve-web: cannot listen on ${HOST}:${options.port}: ${error.message}`);
        process.exit(1);
    }
}

if (require.main === module) {
    main();
}

module.exports = {startServer};
