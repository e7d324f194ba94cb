#pragma once

namespace ecr {

// What a settings page asks of the window it is made in: the model of the
// register its settings are for. The wizard's window answers it, and so does
// the bare parent the catalogue makes pages in.
class PagesModelSource {
public:
    virtual int pagesModel() const = 0;

protected:
    PagesModelSource() = default;
    PagesModelSource(const PagesModelSource&) = default;
    PagesModelSource& operator=(const PagesModelSource&) = default;
    ~PagesModelSource() = default;
};

} // namespace ecr
