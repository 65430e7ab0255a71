// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// web/serve.py under load, as a server that faces the network meets it:
// connections that send half a request and wait, many visitors at once,
// and a process out of file descriptors. Needs `web/build.sh`.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { connect } from 'node:net';
import { fileURLToPath } from 'node:url';
import { setUp, sleep } from './harness.mjs';

const web = setUp({ browser: false });
const serve = fileURLToPath(new URL('../serve.py', import.meta.url));
const source = readFileSync(serve, 'utf8');
const kThreads = Number(/^THREADS = (\d+)/m.exec(source)[1]);
const kTimeoutS = Number(/^TIMEOUT_S = (\d+)/m.exec(source)[1]);

// serve.py as web/serve.sh starts it, in a shell that sets its limits
// first; its port, its process and what it wrote to standard error.
async function startServe(limits = '') {
  const server = spawn('bash', ['-c', `${limits}exec python3 -u "$0" "$1" 0 --quiet`, serve, web.folder], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  server.stderr.on('data', (chunk) => (errors += chunk));
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const found = /port (\d+)/.exec(chunk);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`serve.py ended with ${code}: ${errors}`)));
  });
  return {
    port,
    threads: () => Number(/Threads:\s+(\d+)/.exec(readFileSync(`/proc/${server.pid}/status`, 'utf8'))[1]),
    errorLines: () => errors.split('\n').filter(Boolean),
    stop: () => server.kill(),
  };
}

// A connection that sends the start of a request and waits; closed()
// resolves when the server lets it go.
function halfRequest(port) {
  const socket = connect(port, '127.0.0.1');
  socket.on('error', () => {});
  socket.write('GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n');
  const closed = new Promise((resolve) => socket.on('close', resolve));
  return { socket, closed, open: () => !socket.destroyed && socket.readyState !== 'closed' };
}

// A whole request for the page: the status line and the bytes of the body.
function getPage(port) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write('GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n'));
    const parts = [];
    socket.on('data', (part) => parts.push(part));
    socket.on('error', reject);
    socket.on('end', () => {
      const answer = Buffer.concat(parts);
      const split = answer.indexOf('\r\n\r\n');
      resolve({ status: answer.subarray(0, answer.indexOf('\r\n')).toString(), body: answer.subarray(split + 4) });
    });
  });
}
const pageBytes = () => readFileSync(`${web.folder}/index.html`).length;

test('half-requests that wait hold no visitor up, and are let go after the timeout', async () => {
  const server = await startServe();
  try {
    const idle = Array.from({ length: 100 }, () => halfRequest(server.port));
    await sleep(500);
    const answer = await getPage(server.port);
    assert.equal(answer.status, 'HTTP/1.0 200 OK');
    assert.equal(answer.body.length, pageBytes());
    assert.ok(idle.every((connection) => connection.open()), 'the server let a waiting connection go at once');
    // As many more: the threads stay bounded.
    idle.push(...Array.from({ length: 100 }, () => halfRequest(server.port)));
    await sleep(1000);
    assert.ok(server.threads() <= kThreads + 1, `${server.threads()} threads for 200 waiting connections`);
    for (const connection of idle.slice(10)) connection.socket.destroy();
    // The first ten are let go when they have sent nothing for the timeout.
    const timedOut = await Promise.race([
      Promise.all(idle.slice(0, 10).map((connection) => connection.closed)).then(() => true),
      sleep((kTimeoutS + 5) * 1000).then(() => false),
    ]);
    assert.ok(timedOut, `a waiting connection still open ${kTimeoutS + 5} s later`);
  } finally {
    server.stop();
  }
});

test('50 visitors at once, 2 000 requests: every one answered whole, on bounded threads', async () => {
  const server = await startServe();
  try {
    let mostThreads = 0;
    const watch = setInterval(() => (mostThreads = Math.max(mostThreads, server.threads())), 20);
    const wrong = [];
    await Promise.all(Array.from({ length: 50 }, async () => {
      for (let request = 0; request < 40; ++request) {
        const answer = await getPage(server.port);
        if (answer.status !== 'HTTP/1.0 200 OK' || answer.body.length !== pageBytes()) wrong.push(answer.status);
      }
    }));
    clearInterval(watch);
    assert.deepEqual(wrong, []);
    assert.ok(mostThreads <= kThreads + 1, `${mostThreads} threads`);
    assert.deepEqual(server.errorLines(), []);
  } finally {
    server.stop();
  }
});

// With 64 descriptors and 100 connections held open, the server answers
// the next visitors 503 and says so once, not once a visitor; when the
// connections go, it serves again.
test('out of file descriptors, each visitor is answered 503 with one log line for all', async () => {
  const server = await startServe('ulimit -n 64; ');
  try {
    const idle = Array.from({ length: 100 }, () => halfRequest(server.port));
    await sleep(1000);
    const statuses = [];
    for (let visitor = 0; visitor < 20; ++visitor) statuses.push((await getPage(server.port)).status);
    assert.ok(statuses.includes('HTTP/1.0 503 Service Unavailable'), statuses.join(', '));
    assert.ok(statuses.every((status) => /^HTTP\/1\.0 (200 OK|503 Service Unavailable)$/.test(status)), statuses.join(', '));
    const lines = server.errorLines();
    assert.ok(lines.length >= 1 && lines.length <= 2, `the log:\n${lines.join('\n')}`);
    assert.match(lines[0], /out of file descriptors/);
    for (const connection of idle) connection.socket.destroy();
    await sleep(500);
    assert.equal((await getPage(server.port)).status, 'HTTP/1.0 200 OK');
  } finally {
    server.stop();
  }
});
