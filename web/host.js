// The publisher's part in the page, as the desktop host plays it: the rewarded video as a
// countdown with a close button, alerts as toasts, the privacy policy and a channel panel, each a
// small HTML layer above the canvas that takes its own clicks. The game's calls arrive as data
// from WebHost; answers go back through th_host_reply.
(function() {
let config = null;
let video = null;
let quit = false;
let ready = false;
const channelKey = 'timberhaul.channel';

function reply(operation, text) {
  Module.ccall('th_host_reply', 'number', ['string', 'string', 'string'], [config.receiver, operation, String(text)]);
}

function layer(className) {
  let root = document.getElementById('th-host');
  if (!root) {
    root = document.createElement('div');
    root.id = 'th-host';
    document.body.appendChild(root);
    const style = document.createElement('style');
    style.textContent = [
      '#th-host{position:fixed;inset:0;pointer-events:none;z-index:10;font:16px sans-serif;color:#fff}',
      '#th-host .th-cover{position:absolute;inset:0;background:rgba(0,0,0,.82);pointer-events:auto;',
      'display:flex;flex-direction:column;align-items:center;justify-content:center;touch-action:none}',
      '#th-host .th-panel{background:rgba(41,46,51,.95);border-radius:8px;padding:16px 20px;width:80%;',
      'max-height:80%;display:flex;flex-direction:column;box-sizing:border-box}',
      '#th-host .th-panel pre{white-space:pre-wrap;overflow:auto;margin:8px 0;font:15px sans-serif}',
      '#th-host .th-close{position:absolute;right:16px;bottom:16px;width:56px;height:56px;border:0;',
      'border-radius:6px;background:#ad2e24;color:#fff;font:bold 28px sans-serif;pointer-events:auto}',
      '#th-host .th-panel .th-close{position:static;align-self:flex-end}',
      '#th-host .th-toasts{position:absolute;top:72px;left:0;right:0;display:flex;flex-direction:column;',
      'align-items:center;gap:12px}',
      '#th-host .th-toast{background:rgba(41,46,51,.92);border-radius:6px;padding:10px 14px}',
      '#th-host label{display:block;margin:4px 0}',
      '#th-host textarea{width:100%;height:8em;font:13px monospace}',
    ].join('');
    document.head.appendChild(style);
  }
  const element = document.createElement('div');
  element.className = className;
  // A press on a layer is the layer's own, never the game's.
  for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup', 'click'])
    element.addEventListener(type, (event) => event.stopPropagation());
  root.appendChild(element);
  return element;
}

function closeButton(parent, onClose) {
  const button = document.createElement('button');
  button.className = 'th-close';
  button.textContent = 'X';
  button.setAttribute('aria-label', 'Close');
  button.addEventListener('click', onClose);
  parent.appendChild(button);
  return button;
}

function startVideo(tag) {
  if (video) {
    console.log('WebHost: video "' + video.tag + '" replaced by "' + tag + '"');
    endVideo();
  }
  const cover = layer('th-cover');
  cover.dataset.thHost = 'video';
  const title = document.createElement('div');
  title.style.font = 'bold 30px sans-serif';
  title.textContent = 'Rewarded video';
  const left = document.createElement('div');
  left.style.marginTop = '12px';
  cover.append(title, left);
  const endsAt = performance.now() + config.videoSeconds * 1000;
  const tick = () => {
    const remaining = (endsAt - performance.now()) / 1000;
    if (remaining <= 0) {
      console.log('WebHost: video "' + tag + '" watched to the end');
      endVideo();
      reply('callMsg', '1');
      return;
    }
    left.textContent = 'Reward in ' + Math.ceil(remaining) + ' s';
  };
  video = {tag: tag, cover: cover, timer: setInterval(tick, 100)};
  closeButton(cover, () => {
    console.log('WebHost: video "' + tag + '" closed before its end');
    endVideo();
    reply('callFail', 'closed');
  });
  tick();
}

function endVideo() {
  clearInterval(video.timer);
  video.cover.remove();
  video = null;
}

function toast(text) {
  let list = document.querySelector('#th-host .th-toasts');
  if (!list) list = layer('th-toasts');
  const item = document.createElement('div');
  item.className = 'th-toast';
  item.textContent = text;
  list.appendChild(item);
  setTimeout(() => item.remove(), config.toastSeconds * 1000);
}

function panel(kind, title) {
  const cover = layer('th-cover');
  cover.dataset.thHost = kind;
  const box = document.createElement('div');
  box.className = 'th-panel';
  const heading = document.createElement('div');
  heading.style.font = 'bold 26px sans-serif';
  heading.textContent = title;
  box.appendChild(heading);
  cover.appendChild(box);
  const close = () => cover.remove();
  document.addEventListener('keydown', function onKey(event) {
    if (event.key !== 'Escape' || !cover.isConnected) return;
    document.removeEventListener('keydown', onKey);
    close();
  });
  return {box: box, close: close};
}

function showPolicy() {
  const {box, close} = panel('policy', 'Privacy policy');
  const text = document.createElement('pre');
  text.textContent = config.policy;
  box.appendChild(text);
  closeButton(box, close);
}

// The channel the game is told about, editable for trying the publisher's variants in the page.
function channel() {
  try {
    const kept = JSON.parse(localStorage.getItem(channelKey) || 'null');
    if (kept && typeof kept === 'object' && !Array.isArray(kept)) return kept;
  } catch (error) {
    console.error('WebHost: the kept channel settings are not JSON; using the built-in ones');
  }
  return config.channel;
}

function showChannelPanel() {
  const {box, close} = panel('channel', 'Channel settings');
  const note = document.createElement('div');
  note.textContent = 'The game reads these when it next asks for its channel.';
  const edit = document.createElement('textarea');
  edit.value = JSON.stringify(channel(), null, 1);
  const error = document.createElement('div');
  error.style.color = '#f88';
  const buttons = document.createElement('div');
  const save = document.createElement('button');
  save.textContent = 'Keep';
  save.addEventListener('click', () => {
    try {
      const value = JSON.parse(edit.value);
      if (!value || typeof value !== 'object' || Array.isArray(value)) throw new Error('not an object');
      localStorage.setItem(channelKey, JSON.stringify(value));
      close();
    } catch (e) {
      error.textContent = 'Not a JSON object: ' + e.message;
    }
  });
  const reset = document.createElement('button');
  reset.textContent = 'Built-in';
  reset.addEventListener('click', () => {
    localStorage.removeItem(channelKey);
    edit.value = JSON.stringify(config.channel, null, 1);
  });
  buttons.append(save, reset);
  box.append(note, edit, error, buttons);
  closeButton(box, close);
}

function showEnd() {
  const {box} = panel('quit', 'Thanks for playing');
  const again = document.createElement('button');
  again.textContent = 'Play again';
  again.addEventListener('click', () => location.reload());
  box.appendChild(again);
}

const methods = {
  onChannelInfo: () => reply('callChannel', JSON.stringify(channel())),
  ADShowVideo: (args) => startVideo(args[0] || ''),
  TestADShowVideo: (args) => startVideo(args[0] || ''),
  ADShowAlert: (args) => toast(args[0] || ''),
  OpenURL: (args) => toast('Store page: ' + (args[0] || '')),
  YinSiZhengCeVal: () => reply('callYSVal', config.policy),
  showIconNavtive: () => reply('callIconNaviteData', config.iconAd),
  onAbPath: () => reply('callAbPath', config.abPaths),
  onReqOperate: (args) => {
    const type = config.operations[args[0] || ''];
    if (type) reply('callAcceptOperate', type);
  },
  onReady: () => {
    if (!ready)
      for (const push of config.pushes) setTimeout(() => reply(push.operation, push.text), push.afterSeconds * 1000);
    ready = true;
  },
  ADShowQuit: () => quitGame(),
  VantaExit: () => quitGame(),
  Policy: () => showPolicy(),
  YinSiZhengCe: () => showPolicy(),
};

function quitGame() {
  console.log('WebHost: the game asks to leave');
  quit = true;
  showEnd();
}

Module['thHost'] = {
  // Settings and files as the desktop host reads them, checked by WebHost.
  start: function(settings) {
    config = settings;
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F2') showChannelPanel();
    });
    if (new URLSearchParams(location.search).has('channel')) showChannelPanel();
  },
  // True when the page has the method; the page never lets its own fault reach the game.
  call: function(method, args) {
    console.log('WebHost: ' + method + '(' + args.map((a) => JSON.stringify(a)).join(', ') + ')');
    const run = methods[method];
    if (!run) return config.silent.indexOf(method) >= 0;
    try {
      run(args);
    } catch (error) {
      console.error('WebHost: ' + method + ' failed in the page: ' + error);
    }
    return true;
  },
  quitRequested: () => quit,
  // The layer that covers the game ("video", "policy", "channel", "quit"), or "".
  showing: function() {
    const cover = document.querySelector('#th-host .th-cover');
    return cover ? cover.dataset.thHost : '';
  },
};
})();
