// The serve command: what a browser gets for each kind of request, and what it never gets.
'use strict';

const assert = require('node:assert/strict');
const {execFile} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {after, before, describe, it} = require('node:test');
const zlib = require('node:zlib');

const serveWeb = path.join(__dirname, '..', '..', 'scripts', 'serve-web.js');
const {startServer} = require(serveWeb);

// A build folder in miniature, with a secret beside it that a link inside points at.
function makeSite() {
    const top = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-serve-'));
    const root = path.join(top, 'web');
    fs.mkdirSync(path.join(root, 'icons'), {recursive: true});
    fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>Korvane</title>');
    fs.writeFileSync(path.join(root, 'korvane.js'), 'console.log("korvane");\n'.repeat(200));
    fs.writeFileSync(path.join(root, 'korvane.wasm'), Buffer.alloc(4096, 7));
    fs.writeFileSync(path.join(root, 'korvane.data'), Buffer.alloc(2048, 1));
    fs.writeFileSync(path.join(root, 'manifest.webmanifest'), '{"name": "Korvane"}');
    fs.writeFileSync(path.join(root, 'icons', 'icon.png'), Buffer.alloc(512, 3));
    fs.writeFileSync(path.join(top, 'secret.txt'), 'not for the browser');
    fs.symlinkSync(path.join(top, 'secret.txt'), path.join(root, 'link.txt'));
    return {top, root};
}

// Sends the path as written (no normalising of "..") and collects the whole answer.
function get(url, requestPath, headers = {}, method = 'GET') {
    return new Promise((resolve, reject) => {
        const request = http.request(
            url + requestPath.replace(/^\//, ''), {method, headers, path: requestPath},
            (response) => {
                const chunks = [];
                response.on('data', (chunk) => chunks.push(chunk));
                response.on('end', () => resolve({
                                       status: response.statusCode,
                                       headers: response.headers,
                                       body: Buffer.concat(chunks),
                                   }));
            });
        request.on('error', reject);
        request.end();
    });
}

describe('serve-web', () => {
    let site;
    let server;
    let url;

    before(async () => {
        site = makeSite();
        ({server, url} = await startServer({root: site.root, port: 0}));
    });

    after(() => {
        server.close();
        fs.rmSync(site.top, {recursive: true, force: true});
    });

    it('listens on the loopback address only', () => {
        assert.equal(server.address().address, '127.0.0.1');
        assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    });

    it('gives each kind of file its type and asks the browser to revalidate it', async () => {
        const cases = [
            ['/', 'text/html; charset=utf-8'],
            ['/korvane.js', 'text/javascript; charset=utf-8'],
            ['/korvane.wasm', 'application/wasm'],
            ['/korvane.data', 'application/octet-stream'],
            ['/manifest.webmanifest', 'application/manifest+json'],
            ['/icons/icon.png', 'image/png'],
        ];
        for (const [requestPath, type] of cases) {
            const response = await get(url, requestPath);
            assert.equal(response.status, 200, requestPath);
            assert.equal(response.headers['content-type'], type, requestPath);
            // no-store would keep the service worker's own fetches from revalidating too
            assert.equal(response.headers['cache-control'], 'no-cache', requestPath);
            const file = requestPath === '/' ? 'index.html' : requestPath.slice(1);
            assert.deepEqual(
                response.body, fs.readFileSync(path.join(site.root, file)), requestPath);
        }
    });

    it('refuses every path that leaves the folder', async () => {
        const cases = [
            '/../secret.txt',
            '/icons/../../secret.txt',
            '/%2e%2e/secret.txt',
            '/icons%2f..%2f..%2fsecret.txt',
            '/link.txt',
            '/korvane.js%00.png',
            '/%zz',
            '/missing.wasm',
        ];
        for (const requestPath of cases) {
            const response = await get(url, requestPath);
            assert.equal(response.status, 404, requestPath);
            assert.ok(!response.body.toString().includes('not for the browser'), requestPath);
        }
    });

    it('sends text and wasm gzipped to a browser that takes it, the same bytes once unpacked',
       async () => {
           for (const file of ['korvane.js', 'korvane.wasm']) {
               const response = await get(url, '/' + file, {'accept-encoding': 'gzip, br'});
               assert.equal(response.headers['content-encoding'], 'gzip', file);
               assert.equal(Number(response.headers['content-length']), response.body.length);
               assert.deepEqual(
                   zlib.gunzipSync(response.body), fs.readFileSync(path.join(site.root, file)),
                   file);
           }
           const picture = await get(url, '/icons/icon.png', {'accept-encoding': 'gzip'});
           assert.equal(picture.headers['content-encoding'], undefined);
       });

    it('answers a copy the browser still holds with 304, and a changed file in full', async () => {
        const first = await get(url, '/korvane.data');
        const again = await get(url, '/korvane.data', {'if-none-match': first.headers.etag});
        assert.equal(again.status, 304);
        assert.equal(again.body.length, 0);

        const data = path.join(site.root, 'korvane.data');
        fs.writeFileSync(data, Buffer.alloc(3000, 2));
        const changed = await get(url, '/korvane.data', {'if-none-match': first.headers.etag});
        assert.equal(changed.status, 200);
        assert.deepEqual(changed.body, fs.readFileSync(data));
    });

    it('answers HEAD without a body and anything but GET or HEAD with 405', async () => {
        const head = await get(url, '/korvane.wasm', {}, 'HEAD');
        assert.equal(head.status, 200);
        assert.equal(head.headers['content-length'], '4096');
        assert.equal(head.body.length, 0);
        const post = await get(url, '/index.html', {}, 'POST');
        assert.equal(post.status, 405);
        assert.equal(post.headers.allow, 'GET, HEAD');
    });
});

describe('serve-web command', () => {
    function run(args) {
        return new Promise((resolve) => {
            const child = execFile(
                process.execPath, [serveWeb, ...args],
                (error, stdout, stderr) => resolve({code: child.exitCode, stdout, stderr}));
            // A server that started runs until stopped: stop it once it says where it is.
            child.stdout.on('data', (text) => {
                if (text.includes('\n'))
                    child.kill();
            });
        });
    }

    it('prints the address first when it starts on a free port', async () => {
        const site = makeSite();
        try {
            const {stdout} = await run(['--root', site.root, '--port', '0']);
            assert.match(stdout.split('\n')[0], /^http:\/\/127\.0\.0\.1:\d+\/$/);
        } finally {
            fs.rmSync(site.top, {recursive: true, force: true});
        }
    });

    it('says what is wrong instead of serving', async () => {
        const empty = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-serve-'));
        const cases = [
            [['--root', empty], 1, /no index\.html .*cmake --build --preset web/],
            [['--port', 'eighty'], 2, /usage: serve-web\.js/],
            [['--port', '70000'], 2, /usage: serve-web\.js/],
            [['--public'], 2, /unexpected argument "--public"/],
        ];
        try {
            for (const [args, code, message] of cases) {
                const result = await run(args);
                assert.equal(result.code, code, args.join(' '));
                assert.match(result.stderr, message, args.join(' '));
                assert.equal(result.stdout, '', args.join(' '));
            }
        } finally {
            fs.rmSync(empty, {recursive: true, force: true});
        }
    });
});
