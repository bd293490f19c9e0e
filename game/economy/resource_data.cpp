/*
 * Builds the texts that name a resource: SetDisplayForms fills the three forms, and CountText then
 * picks one by count.
 */
#include "game/economy/resource_data.h"

#include <cctype>

namespace quorrin {

std::string ResourceData::CountText(std::int64_t count) const {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

void ResourceData::SetDisplayForms(const std::string& singularForm, const std::string& pluralForm,
                                   const std::string& articleForm) {
    singular = singularForm.empty() ? resourceName : singularForm;
    plural = pluralForm.empty() ? resourceName : pluralForm;
    if (!articleForm.empty()) {
        article = articleForm;
        return;
    }
    // Singular is empty here only when resourceName is too; 'x' then selects "a ". The unsigned
    // cast keeps tolower defined for bytes above 127.
    const char first = singular.empty() ? 'x' : static_cast<char>(std::tolower(static_cast<unsigned char>(singular[0])));
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    article = (vowel ? "an " : "a ") + singular;
}

}  // namespace quorrin
