// A throw-away Unleash server on loopback for the remote-settings test: starts on the database
// that PGPORT names, creates the settings of settings.json as toggles, waits until the Frontend
// API shows them, then prints "UNLEASH_READY <port>". Stops on SIGTERM.
//   env: PGPORT, UNLEASH_PORT, ADMIN_TOKEN, FRONTEND_TOKEN (and NODE_PATH for the package)
const path = require('path');
const settings = require(path.join(__dirname, 'settings.json'));

const port = +process.env.UNLEASH_PORT;
const base = `http://127.0.0.1:${port}`;
const project = `${base}/api/admin/projects/default`;

async function call(method, url, body) {
  const res = await fetch(url, {
    method,
    headers: { Authorization: process.env.ADMIN_TOKEN, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!res.ok) throw new Error(`${method} ${url}: ${res.status} ${await res.text()}`);
}

// A value is a variant on the toggle's strategy, added before the toggle is switched on (else
// switching on adds a plain strategy that wins and the payload is lost).
async function create(s) {
  await call('POST', `${project}/features`, { name: s.name, type: 'release' });
  if (s.disabled) return;
  const env = `${project}/features/${s.name}/environments/development`;
  if (s.payload) {
    await call('POST', `${env}/strategies`, {
      name: 'flexibleRollout',
      parameters: { rollout: '100', stickiness: 'default', groupId: s.name },
      variants: [{ name: 'v', weight: 1000, weightType: 'variable', stickiness: 'default', payload: s.payload }],
    });
  }
  await call('POST', `${env}/on`);
}

// The server re-reads its toggles about once a second: poll until all enabled ones show.
async function waitVisible() {
  const want = settings.filter((s) => !s.disabled).length;
  for (let i = 0; i < 100; i++) {
    const res = await fetch(`${base}/api/frontend`, {
      headers: { Authorization: process.env.FRONTEND_TOKEN, 'Cache-Control': 'no-cache' },
    });
    if (res.ok && (await res.json()).toggles.length === want) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the toggles never showed in the Frontend API');
}

require('unleash-server')
  .start({
    db: { host: '127.0.0.1', port: +process.env.PGPORT, user: 'unleash_user', password: 'unleash_pw',
          database: 'unleash', ssl: false },
    server: { host: '127.0.0.1', port },
    authentication: { type: 'open-source', createAdminUser: false },
    versionCheck: { enable: false },
    logLevel: 'warn',
  })
  .then(async (unleash) => {
    for (const s of settings) await create(s);
    await waitVisible();
    console.log('UNLEASH_READY', port);
    process.on('SIGTERM', () => unleash.stop().then(() => process.exit(0)));
  })
  .catch((e) => {
    console.error('UNLEASH_FAILED', e.message);
    process.exit(1);
  });
