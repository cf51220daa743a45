#pragma once

#include "framework/presentation/presenter.h"
#include "menus/navigation/menu_section.h"
#include "ui/buttons/action_keys.h"

namespace Brennik::Tolvik {

/// The presenter of a menu screen, whose view it finds in the content area.
template <class TView, class TKey = MenuSectionActions>
class MenuSectionPresenter : public AbstractPresenter<TView, TKey>, public IMenuSection {
public:
    Section Identifier() const final { return identifier; }
    void Visibility(bool value) override { PresenterBase::Visibility(value); }
    Routine OpenSequence() override { return {}; }

protected:
    /// Takes the concrete presenter's type, which a base's constructor can't see yet.
    MenuSectionPresenter(Section identifier, const std::type_info& presenter) : identifier(identifier) {
        this->SetView(Scenes::Find<TView>(), presenter);
    }

private:
    Section identifier;
};

}  // namespace Brennik::Tolvik
