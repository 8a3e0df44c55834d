// Runs before the game starts: the page's address becomes its command line, and the game finds
// its packed assets and its data folder where the page keeps them.
// "?autopilot&fps=30&data-dir=/x" becomes "--autopilot --fps 30 --data-dir /x"; the game's own
// option parser judges them, so a bad one is reported as on the desktop.
Module['arguments'] = Module['arguments'] || (function () {
  var args = [];
  var query = (typeof location !== 'undefined' && location.search) ? location.search.substring(1) : '';
  query.split('&').forEach(function (pair) {
    if (!pair) return;
    var at = pair.indexOf('=');
    var name = decodeURIComponent((at < 0 ? pair : pair.substring(0, at)).replace(/\+/g, ' '));
    args.push('--' + name);
    if (at >= 0) args.push(decodeURIComponent(pair.substring(at + 1).replace(/\+/g, ' ')));
  });
  if (args.indexOf('--data-dir') < 0) args.push('--data-dir', '/data');
  return args;
})();
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['TH_ASSETS_DIR'] = '/assets';
});
