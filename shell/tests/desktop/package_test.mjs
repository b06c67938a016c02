// The Debian package as a listener installs it: built with the right dependencies, unpacked into a
// root of its own, its desktop entry and metainfo valid, its icons in place, and the installed
// program started under the test's display against the stand-in, which it reaches from its window.
//
//   node package_test.mjs --deb FILE --service PATH --dist DIR --api-origin ORIGIN [--xdotool PATH]
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { captureLauncher, crashVerdict } from './crash_capture.mjs';
import { Checks, args, loopbackOrigin, startService, stopProcess, until } from './harness.mjs';
import { shellWindows } from './pointer_path.mjs';

const ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512];
// Libraries the shell links and plugins its media need; dpkg-shlibdeps names the first kind.
const NEEDED = ['libwebkitgtk-6.0-4', 'libgtk-4-1', 'libsoup-3.0-0', 'libjavascriptcoregtk-6.0-1', 'gstreamer1.0-plugins-good'];

const checks = new Checks();
const opts = args();
const xdotool = opts.xdotool ?? 'xdotool';
const run = (command, ...rest) => execFileSync(command, rest, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });

function validated(command, ...rest) {
  try {
    return { ok: true, output: run(command, ...rest) };
  } catch (error) {
    return { ok: false, output: `${error.stdout ?? ''}${error.stderr ?? ''}` };
  }
}

async function main() {
  const root = mkdtempSync(join(tmpdir(), 'velko-package-'));
  const home = join(root, 'home');
  let service;
  let shell;
  try {
    const fields = run('dpkg-deb', '-f', opts.deb, 'Package', 'Version', 'Depends');
    const depends = /Depends: (.*)/.exec(fields)?.[1] ?? '';
    checks.check('the package is velko-music at the shell\'s version', /Package: velko-music/.test(fields) && /Version: \d+\.\d+\.\d+/.test(fields), fields);
    for (const name of NEEDED) checks.check(`the package depends on ${name}`, new RegExp(`\\b${name.replaceAll('.', '\\.')}\\b`).test(depends), depends);

    const installed = join(root, 'installed');
    run('dpkg-deb', '-x', opts.deb, installed);
    const share = join(installed, 'usr/share');
    const entry = join(share, 'applications/music.velko.desktop.desktop');
    const metainfo = join(share, 'metainfo/music.velko.desktop.metainfo.xml');
    const program = join(installed, 'usr/bin/velko-music');
    checks.check('the program installs into /usr/bin', existsSync(program));
    const desktop = validated('desktop-file-validate', entry);
    checks.check('desktop-file-validate accepts the desktop entry named after the application id', existsSync(entry) && desktop.ok, desktop.output);
    const appstream = validated('appstreamcli', 'validate', '--no-net', metainfo);
    checks.check('appstreamcli validate --no-net accepts the metainfo', existsSync(metainfo) && appstream.ok, appstream.output);
    const icons = [join(share, 'icons/hicolor/scalable/apps/music.velko.desktop.svg'),
      ...ICON_SIZES.map((size) => join(share, `icons/hicolor/${size}x${size}/apps/music.velko.desktop.png`))];
    checks.check('the icon is installed as an SVG and at every size from 16 to 512', icons.every((icon) => existsSync(icon)),
      icons.filter((icon) => !existsSync(icon)).join(' '));
    const sizes = ICON_SIZES.map((size) => run('identify', '-format', '%w×%h', icons[ICON_SIZES.indexOf(size) + 1]));
    checks.check('each icon picture has its size', sizes.every((text, i) => text === `${ICON_SIZES[i]}×${ICON_SIZES[i]}`), sizes.join(' '));

    // The installed program against the stand-in: its interface asks the stand-in for the session.
    const { port } = loopbackOrigin(opts['api-origin']);
    service = await startService(opts.service, { port, dist: opts.dist });
    let asked = false;
    service.stderr.on('data', (line) => {
      if (/GET \/api\/session /.test(String(line))) asked = true;
    });
    const capture = join(root, 'capture');
    const env = { XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), XDG_STATE_HOME: join(home, 'state'), XDG_CONFIG_HOME: join(home, 'config') };
    shell = spawn(captureLauncher(program, capture, {}), [], { env: { ...process.env, ...env }, stdio: 'ignore' });
    const window = await until('the installed program\'s window', () => shellWindows(xdotool)[0] ?? null, 30000).catch(() => null);
    checks.check('the installed program opens its window', !!window);
    const reached = await until('the installed program to reach the stand-in', () => asked, 30000).then(() => true, () => false);
    checks.check('the installed program\'s interface reaches the stand-in it was built for', reached);
    if (window) execFileSync(xdotool, ['key', '--window', window, 'ctrl+q']);
    const ended = await new Promise((resolve) => {
      const timer = setTimeout(() => resolve(null), 15000);
      shell.once('exit', (code) => {
        clearTimeout(timer);
        resolve(code);
      });
    });
    checks.check('the installed program quits on Ctrl+Q', ended === 0, String(ended));
    const crash = await crashVerdict(capture, program);
    if (crash) {
      checks.fail('the installed program ended abnormally');
      console.log(crash);
    }
  } catch (error) {
    checks.fail(error);
  } finally {
    if (shell && shell.exitCode === null) shell.kill('SIGKILL');
    await stopProcess(service, 3000);
    rmSync(root, { recursive: true, force: true });
  }
  process.exit(checks.finish());
}

main();
