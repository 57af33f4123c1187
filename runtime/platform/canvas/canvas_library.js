// The Canvas 2D side of runtime/platform/canvas/graphics_canvas.cpp: the
// page's canvas (#screen) and the textures, each a canvas of its own with a
// preallocated ImageData (an ImageData cannot view the shared memory of a
// threaded program, so rows are copied into it). Main thread only.
mergeInto(LibraryManager.library, {
  $canvasState: {
    screen: null,     // the 2-D context of the page's canvas
    textures: {},     // id -> {canvas, context, image}
    nextId: 1,
  },

  $canvasScreen__deps: ['$canvasState'],
  $canvasScreen: function() {
    if (!canvasState.screen) {
      canvasState.screen = document.getElementById('screen').getContext('2d', {alpha: false});
    }
    return canvasState.screen;
  },

  canvas_texture_create__deps: ['$canvasState'],
  canvas_texture_create: function(width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    var id = canvasState.nextId++;
    canvasState.textures[id] = {canvas: canvas, context: context, image: context.createImageData(width, height)};
    return id;
  },

  canvas_texture_delete__deps: ['$canvasState'],
  canvas_texture_delete: function(id) { delete canvasState.textures[id]; },

  canvas_texture_put_rows__deps: ['$canvasState'],
  canvas_texture_put_rows: function(id, rgba, width, firstRow, rowCount) {
    var texture = canvasState.textures[id];
    if (!texture) return;
    var offset = firstRow * width * 4;
    var length = rowCount * width * 4;
    texture.image.data.set(HEAPU8.subarray(rgba, rgba + length), offset);
    texture.context.putImageData(texture.image, 0, 0, 0, firstRow, width, rowCount);
  },

  canvas_draw_image__deps: ['$canvasState', '$canvasScreen'],
  canvas_draw_image: function(id, sx, sy, sw, sh, dx, dy, dw, dh, smooth) {
    var texture = canvasState.textures[id];
    if (!texture || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    var screen = canvasScreen();
    screen.imageSmoothingEnabled = !!smooth;
    screen.drawImage(texture.canvas, sx, sy, sw, sh, dx, dy, dw, dh);
  },

  canvas_fill_black__deps: ['$canvasScreen'],
  canvas_fill_black: function(x, y, width, height) {
    if (width <= 0 || height <= 0) return;
    var screen = canvasScreen();
    screen.fillStyle = '#000';
    screen.fillRect(x, y, width, height);
  },

  canvas_clip_rows__deps: ['$canvasScreen'],
  canvas_clip_rows: function(y0, y1, width) {
    var screen = canvasScreen();
    screen.save();
    screen.beginPath();
    screen.rect(0, y0, width, y1 - y0);
    screen.clip();
  },

  canvas_unclip__deps: ['$canvasScreen'],
  canvas_unclip: function() { canvasScreen().restore(); },
});
