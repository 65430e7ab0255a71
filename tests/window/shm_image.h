// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A rectangle of an X window read through the server's shared memory
// (MIT-SHM): the pixels arrive without a copy through the socket, fast
// enough to see every picture the window shows. The window tests' watcher
// and the benchmarks that look at the window read through it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>

class ShmImage {
public:
  // An image of width x height pixels in the window's visual; none (see
  // ready) where the server has no shared memory or will not attach it.
  ShmImage(Display* display, const XWindowAttributes& window, int width, int height) : display_(display) {
    if (!XShmQueryExtension(display)) return;
    image_ = XShmCreateImage(display, window.visual, static_cast<unsigned>(window.depth), ZPixmap, nullptr, &shm_,
                             static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image_ == nullptr) return;
    shm_.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): shmat reports failure as (void*)-1.
    const bool attached = shm_.shmaddr != reinterpret_cast<char*>(-1);
    if (!attached || !XShmAttach(display, &shm_)) {
      if (attached) shmdt(shm_.shmaddr);
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
    XSync(display, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr); // gone once both sides detach
  }
  ~ShmImage() {
    if (image_ == nullptr) return;
    XShmDetach(display_, &shm_);
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
  }
  ShmImage(const ShmImage&) = delete;
  ShmImage& operator=(const ShmImage&) = delete;

  bool ready() const { return image_ != nullptr; }
  XImage* image() const { return image_; }
  // Reads the window's pixels from x, y into the image; false when the
  // server refused (the window is gone, or smaller than the image).
  bool read(Window window, int x, int y) {
    return image_ != nullptr && XShmGetImage(display_, window, image_, x, y, AllPlanes);
  }

private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};
